// The cells of the whole table, drawn with real fonts, read the same way:
// every cell names its number beside its symbol or below it, a text tries
// the smaller sizes before it goes, and growing texts follow the cell.
#include "core/data/ChemicalElement.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/TextLogCanvas.h"
#include "core/table/PeriodicTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// The texts one element's cell draws.
struct CellTexts {
    QString symbol;
    QString number;
    QString name;
    std::vector<TextLogCanvas::Entry> texts;
    const TextLogCanvas::Entry* find(const QString& text) const
    {
        for (const TextLogCanvas::Entry& entry : texts)
            if (entry.text == text)
                return &entry;
        return nullptr;
    }
};

std::vector<CellTexts> drawCells(int width, int height, const TCellStyle& style, qreal ratio = 1)
{
    registerApplicationFonts();
    ImageCanvas image;
    image.reset(width, height, clBtnFace, ratio);
    TextLogCanvas log(image);
    TPerodicTable table(&log, clBtnFace, loBuiltIn);
    table.SetCellStyle(style);
    table.SetSize(width, height);
    std::vector<CellTexts> cells;
    for (int n = 1; n <= table.Count(); ++n) {
        log.clearEntries();
        TChemicalElement* element = table.GetElement(n);
        element->Paint(table.GetElementRect(n));
        cells.push_back({element->Data().Symbol, element->Data().AtomicNumber, element->Data().Name, log.entries()});
    }
    return cells;
}

struct SizeCase {
    const char* name;
    int width, height;
    qreal ratio;
    TFontFit fit;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
class EveryCell : public ::testing::TestWithParam<SizeCase> {};

TEST_P(EveryCell, NamesItsNumberWhereverItShowsItsSymbol)
{
    const SizeCase& c = GetParam();
    TCellStyle style;
    style.FontFit = c.fit;
    for (const CellTexts& cell : drawCells(c.width, c.height, style, c.ratio)) {
        const TextLogCanvas::Entry* symbol = cell.find(cell.symbol);
        if (!symbol)
            continue;
        const TextLogCanvas::Entry* number = cell.find(cell.number);
        ASSERT_NE(number, nullptr) << cell.symbol.toStdString() << " without its number";
        EXPECT_EQ(number->fontSize, symbol->fontSize) << cell.symbol.toStdString();
        const bool beside = number->extent.Top == symbol->extent.Top && number->extent.Left > symbol->extent.Right;
        const bool below = number->extent.Top >= symbol->extent.Bottom;
        EXPECT_TRUE(beside || below) << cell.symbol.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryCell, ::testing::Values(
    SizeCase{"Small600x400", 600, 375, 1, TFontFit::ShrinkThenHide},
    SizeCase{"Smallest", 492, 255, 1, TFontFit::ShrinkThenHide},
    SizeCase{"SmallestAt200", 492, 255, 2, TFontFit::ShrinkThenHide},
    SizeCase{"StartSizeAt150", 926, 544, 1.5, TFontFit::ShrinkThenHide},
    SizeCase{"SmallClipped", 600, 375, 1, TFontFit::Clip},
    SizeCase{"SmallLeftOut", 600, 375, 1, TFontFit::Hide},
    SizeCase{"SmallGrowing", 600, 375, 1, TFontFit::Grow}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A large chosen face whose long names shrink leaves room in their cells
// that the mass's smaller sizes can use.
TEST(Cells, AMassTriesTheSmallerSizesBeforeItIsLeftOut)
{
    TCellStyle style;
    style.FontName = QStringLiteral("DejaVu Serif");
    style.FontSize = 14;
    const QStringList shrunkNames = {QStringLiteral("Ru"), QStringLiteral("Rh"), QStringLiteral("Pd"),
                                     QStringLiteral("Ag"), QStringLiteral("H"), QStringLiteral("Cs")};
    for (const CellTexts& cell : drawCells(926, 544, style)) {
        if (!shrunkNames.contains(cell.symbol))
            continue;
        // Symbol, number and name are known; what else the cell shows is its mass.
        bool mass = false;
        for (const TextLogCanvas::Entry& entry : cell.texts)
            mass |= entry.text != cell.symbol && entry.text != cell.number && entry.text != cell.name;
        EXPECT_TRUE(mass) << cell.symbol.toStdString() << " shows no mass";
    }
}

// The fourth choice: at the start size the cells look as when texts shrink;
// on a window twice as large, their texts are about twice as large.
TEST(Cells, GrowingTextsFollowTheCellSize)
{
    TCellStyle shrink;
    TCellStyle grow;
    grow.FontFit = TFontFit::Grow;
    const auto start = drawCells(926, 544, shrink);
    const auto startGrowing = drawCells(926, 544, grow);
    const auto large = drawCells(1852, 1088, grow);
    ASSERT_EQ(start.size(), large.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        ASSERT_EQ(startGrowing[i].texts.size(), start[i].texts.size()) << i;
        for (std::size_t t = 0; t < start[i].texts.size(); ++t) {
            EXPECT_EQ(startGrowing[i].texts[t].text, start[i].texts[t].text);
            EXPECT_EQ(startGrowing[i].texts[t].fontSize, start[i].texts[t].fontSize);
        }
        const TextLogCanvas::Entry* symbol = large[i].find(large[i].symbol);
        ASSERT_NE(symbol, nullptr);
        EXPECT_GE(symbol->fontSize, 15) << large[i].symbol.toStdString();
    }
}

// Ctrl+Plus and Ctrl+Minus add and take a point; the smaller texts keep
// their proportion, and there is a smallest size.
TEST(Cells, SizeStepsChangeEveryTextAtOnce)
{
    TCellStyle larger;
    larger.SizeSteps = 2;
    EXPECT_EQ(larger.LargestFontSize(), 10);
    const auto cells = drawCells(1852, 1088, larger);
    EXPECT_EQ(cells[0].find(QStringLiteral("H"))->fontSize, 10);
    TCellStyle smaller;
    smaller.SizeSteps = -20;
    EXPECT_EQ(smaller.LargestFontSize(), 4);
    TCellStyle chosen;
    chosen.FontSize = 20;
    chosen.SizeSteps = -3;
    EXPECT_EQ(chosen.LargestFontSize(), 17);
}

}  // namespace
