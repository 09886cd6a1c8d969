#include "core/table/ColorLegend.h"

#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

bool inside(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

bool overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The empty area above the transition metals at 926 x 544: from beryllium's
// right edge to boron's left edge, from hydrogen's top to magnesium's bottom.
const TRect kArea{146, 27, 634, 190};

TEST(ColorLegend, DrawsTenSwatchesAndTheirCaptionsInTheColoursInForce)
{
    RecordingCanvas canvas;
    TCategoryColors colors = DefaultCategoryColors();
    colors[2] = 0x123456;
    ASSERT_TRUE(PaintColorLegend(canvas, kArea, colors, clBtnFace));

    std::vector<RecordingCanvas::Call> swatches;
    std::vector<RecordingCanvas::Call> texts;
    for (const auto& call : canvas.calls)
        (call.op == Op::Rectangle ? swatches : texts).push_back(call);
    ASSERT_EQ(swatches.size(), 10u);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(swatches[std::size_t(slot)].brush, colors[std::size_t(slot)]) << slot;

    ASSERT_EQ(texts.size(), 14u);
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_EQ(texts[std::size_t(slot)].text, LegendCategoryCaptions()[std::size_t(slot)]);
        EXPECT_EQ(texts[std::size_t(slot)].fontColor, clBlack);
        EXPECT_EQ(texts[std::size_t(slot)].brush, clBtnFace);
    }
    EXPECT_EQ(texts[2].text, u"Halogene"_qs);
    EXPECT_EQ(texts[6].text, u"Übergangsmetalle"_qs);
    EXPECT_EQ(texts[11].text, u"gasförmig"_qs);
    EXPECT_EQ(texts[11].fontColor, PhaseColor(u"gasförmig", clBlack));
    EXPECT_EQ(texts[12].text, u"flüssig"_qs);
    EXPECT_EQ(texts[12].fontColor, clTeal);
    EXPECT_EQ(texts[13].text, u"fest"_qs);
    EXPECT_EQ(texts[13].fontColor, clBlack);

    EXPECT_EQ(canvas.fontSize(), 8);
    EXPECT_EQ(canvas.fontColor(), clBlack);
    EXPECT_EQ(canvas.brushColor(), clBtnFace);
}

TEST(ColorLegend, StaysInsideItsAreaAwayFromTheCellsAndNothingOverlaps)
{
    RecordingCanvas canvas;
    const auto layout = LayoutColorLegend(canvas, kArea);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->fontSize, 8);
    // A highlighted neighbour's frame reaches 2 pixels beyond its cell.
    const TRect clear{kArea.Left + 3, kArea.Top + 3, kArea.Right - 3, kArea.Bottom - 3};
    std::vector<TRect> parts;
    for (const ColorLegendItem& item : layout->items) {
        EXPECT_TRUE(inside(item.text, clear)) << item.caption.toStdString();
        parts.push_back(item.text);
        if (!item.swatch.isEmpty()) {
            EXPECT_TRUE(inside(item.swatch, clear));
            EXPECT_LE(item.swatch.Right, item.text.Left);
            parts.push_back(item.swatch);
        }
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i], parts[j])) << i << " " << j;
}

TEST(ColorLegend, ShrinksWithTheAreaAndStopsWhereItWouldNoLongerBeLegible)
{
    RecordingCanvas canvas;
    int lastSize = 8;
    bool stopped = false;
    for (int width = kArea.width(); width > 0 && !stopped; width -= 5) {
        const TRect area{kArea.Left, kArea.Top, kArea.Left + width, kArea.Top + width * kArea.height() / kArea.width()};
        const auto layout = LayoutColorLegend(canvas, area);
        if (!layout) {
            stopped = true;
            RecordingCanvas painted;
            EXPECT_FALSE(PaintColorLegend(painted, area, DefaultCategoryColors(), clBtnFace));
            EXPECT_TRUE(painted.calls.empty()) << "drew at width " << width;
            break;
        }
        EXPECT_LE(layout->fontSize, lastSize);
        EXPECT_GE(layout->fontSize, 6);
        lastSize = layout->fontSize;
    }
    EXPECT_TRUE(stopped);
}

} // namespace
