// A table drawn on another thread, whose rendering a canvas takes over.
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TableWarmUp.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize kDesignSize(926, 544);

// Draws on the canvas as it is, which must have the size already.
QImage drawTable(ImageCanvas& canvas, QSize size, const QString& search = {})
{
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetNoMatchNote(true);
    table.SetSize(size.width(), size.height());
    if (!search.isEmpty())
        table.ApplySearch(search);
    table.Draw();
    return canvas.image().copy();
}

void prepare(TPerodicTable& table)
{
    table.SetNoMatchNote(true);
}

class TableWarmUpTest : public ::testing::Test {
protected:
    void SetUp() override { registerApplicationFonts(); }
};

TEST_F(TableWarmUpTest, WhatTheCanvasTakesOverIsWhatItWouldHaveRenderedItself)
{
    ImageCanvas own;
    own.reset(kDesignSize.width(), kDesignSize.height(), clBtnFace);
    const QImage expected = drawTable(own, kDesignSize);

    ImageCanvas helped;
    helped.reset(kDesignSize.width(), kDesignSize.height(), clBtnFace);
    TTableWarmUp warmUp(kDesignSize, prepare);
    warmUp.HandOver(helped);
    const qsizetype adopted = helped.cachedPictures();
    EXPECT_GT(adopted, 118) << "a frame or a text for every cell";
    EXPECT_EQ(drawTable(helped, kDesignSize), expected);
    EXPECT_EQ(helped.cachedPictures(), adopted) << "the whole table came from what was taken over";
}

TEST_F(TableWarmUpTest, ATableUnlikeTheWarmedUpOneIsDrawnAsWithout)
{
    struct Case {
        const char* what;
        QSize size;
        QString search;
    };
    for (const Case& c : {Case{"a smaller window", QSize(600, 360), {}},
                          Case{"a larger window", QSize(1270, 760), {}},
                          Case{"a search", kDesignSize, QStringLiteral("Eisen")}}) {
        SCOPED_TRACE(c.what);
        ImageCanvas own;
        own.reset(c.size.width(), c.size.height(), clBtnFace);
        const QImage expected = drawTable(own, c.size, c.search);
        ImageCanvas helped;
        helped.reset(c.size.width(), c.size.height(), clBtnFace);
        TTableWarmUp warmUp(kDesignSize, prepare);
        warmUp.HandOver(helped);
        EXPECT_EQ(drawTable(helped, c.size, c.search), expected);
    }
}

TEST_F(TableWarmUpTest, AdoptingLeavesTheOtherCanvasEmptyAndKeepsWhatTheCanvasHad)
{
    ImageCanvas first;
    first.reset(kDesignSize.width(), kDesignSize.height(), clBtnFace);
    drawTable(first, kDesignSize);
    ImageCanvas second;
    second.reset(600, 360, clBtnFace);
    drawTable(second, QSize(600, 360));
    const qsizetype own = second.cachedPictures();
    const qsizetype other = first.cachedPictures();
    second.adoptRendered(first.takeRendered());
    EXPECT_EQ(first.cachedPictures(), 0);
    EXPECT_GT(second.cachedPictures(), own);
    EXPECT_LE(second.cachedPictures(), own + other);
}

TEST_F(TableWarmUpTest, HandingOverTwiceOrNeverIsHarmless)
{
    ImageCanvas canvas;
    {
        TTableWarmUp warmUp(kDesignSize, prepare);
        warmUp.HandOver(canvas);
        const qsizetype adopted = canvas.cachedPictures();
        warmUp.HandOver(canvas);
        EXPECT_EQ(canvas.cachedPictures(), adopted);
    }
    {
        // Destroyed before handing over: it waits for its thread.
        TTableWarmUp unused(kDesignSize, prepare);
    }
}

}
