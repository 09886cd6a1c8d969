#include "core/data/ChemicalElementData.h"
#include "core/table/ElementGraphics.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;
constexpr TColor kBackground = clBtnFace;

TChemicalElementData hydrogen()
{
    TChemicalElementData d;
    d.Name = QStringLiteral("Wasserstoff");
    d.Symbol = QStringLiteral("H");
    d.AtomicNumber = QStringLiteral("1");
    d.Category = QStringLiteral("Nichtmetall");
    d.Phase = QString::fromUtf8("gasförmig");
    d.AtomicMass = QStringLiteral("1,00794 u");
    return d;
}

// Element 1's cell at a paint area of 926 x 544.
constexpr TRect kHydrogenCell{49, 27, 98, 81};

struct Painted {
    RecordingCanvas canvas;
    TStandardElementGraphics graphics{&canvas, kBackground};
};

}  // namespace

TEST(ElementGraphics, PlainCellLayout)
{
    Painted p;
    const TChemicalElementData d = hydrogen();
    p.graphics.SetData(d);
    p.graphics.Paint(d, kHydrogenCell);

    const auto& calls = p.canvas.calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, Op::RoundRect);
    EXPECT_EQ(calls[0].rect, (TRect{51, 29, 96, 79}));
    EXPECT_EQ(calls[0].pen, clBlack);
    EXPECT_EQ(calls[0].brush, 0x32CD32u);

    // Symbol at the top left, the number right-aligned in the gas colour.
    EXPECT_EQ(calls[1].text, "H");
    EXPECT_EQ(calls[1].rect.Left, 55);
    EXPECT_EQ(calls[1].rect.Top, 31);
    EXPECT_EQ(calls[1].fontColor, clBlack);
    EXPECT_EQ(calls[2].text, "1");
    EXPECT_EQ(calls[2].rect.Left, 98 - 7 - 6);
    EXPECT_EQ(calls[2].fontColor, 0x4E22B2u);

    // The name shrinks until it fits the 40 pixels; the mass is shortened at 7 points.
    EXPECT_EQ(calls[3].text, "Wasserstoff");
    EXPECT_EQ(calls[3].fontSize, 4);
    EXPECT_EQ(calls[3].rect.Top, 27 + 13 + 4);
    EXPECT_EQ(calls[3].fontColor, clBlack);
    EXPECT_EQ(calls[4].text, "1,01");
    EXPECT_EQ(calls[4].fontSize, 7);
    EXPECT_EQ(calls[4].rect.Top, 27 + 13 + 13 + 4);
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].brush, 0x32CD32u) << "texts sit on the cell colour";
}

TEST(ElementGraphics, HighlightedCellFramesTheFullRectangleAndMovesTexts)
{
    Painted p;
    const TChemicalElementData d = hydrogen();
    p.graphics.SetData(d);
    p.graphics.SetFlags(gfVisible | gfHighlighted);
    p.graphics.Paint(d, kHydrogenCell);

    const auto& calls = p.canvas.calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, Op::RoundRect);
    EXPECT_EQ(calls[0].rect, kHydrogenCell);
    EXPECT_EQ(calls[0].pen, clLime);
    EXPECT_EQ(calls[1].rect.Left, 53);
    EXPECT_EQ(calls[1].rect.Top, 29);
    EXPECT_EQ(calls[2].rect.Left, 100 - 7 - 6);
    EXPECT_EQ(p.canvas.penColor(), clBlack);
}

TEST(ElementGraphics, EraseRequestClearsTheCellOnceThenPaints)
{
    Painted p;
    const TChemicalElementData d = hydrogen();
    p.graphics.SetFlags(gfVisible | gfEraseBackground);
    p.graphics.Paint(d, kHydrogenCell);
    ASSERT_FALSE(p.canvas.calls.empty());
    EXPECT_EQ(p.canvas.calls[0].op, Op::Rectangle);
    EXPECT_EQ(p.canvas.calls[0].rect, kHydrogenCell);
    EXPECT_EQ(p.canvas.calls[0].brush, kBackground);
    EXPECT_EQ(p.canvas.calls[0].pen, kBackground);
    EXPECT_EQ(p.canvas.calls[1].op, Op::RoundRect);
    EXPECT_EQ(p.graphics.Flags(), gfVisible);
}

TEST(ElementGraphics, HiddenCellOnlyErases)
{
    for (const std::uint8_t flags : {std::uint8_t(0), std::uint8_t(gfHighlighted), std::uint8_t(gfEraseBackground | gfHighlighted)}) {
        Painted p;
        p.graphics.SetFlags(flags);
        p.graphics.Paint(hydrogen(), kHydrogenCell);
        ASSERT_EQ(p.canvas.calls.size(), 1u) << int(flags);
        EXPECT_EQ(p.canvas.calls[0].op, Op::Rectangle);
        EXPECT_EQ(p.canvas.calls[0].brush, kBackground);
        EXPECT_FALSE(p.graphics.Flags() & gfEraseBackground);
    }
}

TEST(ElementGraphics, NarrowAndLowCellsLeaveTextsOut)
{
    Painted p;
    const TChemicalElementData d = hydrogen();
    // 20 pixels wide: W is 11, so the number does not fit beside the symbol
    // and goes on a row of its own below it, as small as it must; 30 pixels
    // high then leave no room for the name or the mass.
    p.graphics.Paint(d, TRect{0, 0, 20, 30});
    std::vector<QString> texts;
    for (const auto& call : p.canvas.texts())
        texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("H"), QStringLiteral("1")}));
    const auto drawn = p.canvas.texts();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].fontSize, drawn[0].fontSize) << "the two keep one size";
    EXPECT_GE(drawn[1].rect.Top, drawn[0].rect.Bottom) << "the number stands below the symbol";
    EXPECT_LE(drawn[1].rect.Right, 20 - 6);

    // A symbol too wide even at 5 points is drawn all the same.
    Painted q;
    TChemicalElementData wide = d;
    wide.Symbol = QStringLiteral("Uuuuuuuu");
    q.graphics.Paint(wide, TRect{0, 0, 20, 30});
    ASSERT_FALSE(q.canvas.texts().empty());
    EXPECT_EQ(q.canvas.texts()[0].text, wide.Symbol);
    EXPECT_EQ(q.canvas.texts()[0].fontSize, 5);
}

TEST(ElementGraphics, MassTakesTheNameLineWhenTheNameDoesNotFit)
{
    Painted p;
    TChemicalElementData d = hydrogen();
    d.Name = QStringLiteral("Wasserstoffwasserstoffwasserstoff");  // too wide even at 3 points
    p.graphics.Paint(d, kHydrogenCell);
    const auto texts = p.canvas.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text, "1,01");
    EXPECT_EQ(texts[2].rect.Top, 27 + 13 + 4);
}

TEST(ElementGraphics, LiquidNumberIsTeal)
{
    Painted p;
    TChemicalElementData d = hydrogen();
    d.Phase = QString::fromUtf8("flüssig");
    p.graphics.Paint(d, kHydrogenCell);
    EXPECT_EQ(p.canvas.texts()[1].fontColor, clTeal);
    EXPECT_EQ(p.canvas.fontColor(), clBlack);
}

TEST(ElementGraphics, CategoryColours)
{
    const std::pair<const char*, TColor> cases[] = {
        {"Alkalimetalle", 0x0045FF}, {"Erdalkalimetalle", 0x008CFF}, {"Übergangsmetalle", 0x8080F0},
        {"Halbmetalle", 0x3F85CD}, {"Edelgase", 0xFACE87}, {"Lanthanoide", 0xDDA0DD},
        {"Actinoide", 0xD670DA}, {"Halogene", 0x8CE6F0}, {"Halogene (?)", 0x8CE6F0},
        {"Metalle", 0xA9A9A9}, {"vermutlich Metalle", 0xA9A9A9}, {"Metalle (Kohlenstoffgruppe)", 0xA9A9A9},
        {"Nichtmetall", 0x32CD32}, {"Nichtmetalle", 0x32CD32}, {"", 0xFFFFFF}, {"edelgase", 0xFFFFFF},
        {"vermutlich Edelgase", 0xFFFFFF},
    };
    TStandardElementGraphics graphics(nullptr, kBackground);
    for (const auto& [category, color] : cases) {
        TChemicalElementData d;
        d.Category = QString::fromUtf8(category);
        EXPECT_EQ(graphics.GetCategoryColor(d), color) << category;
    }
}

TEST(ElementGraphics, ShortenedMasses)
{
    RecordingCanvas canvas;
    canvas.setFontSize(7);
    const int w = 40;
    const std::pair<const char*, const char*> cases[] = {
        {"geschätzt 291 u", "291"},
        {"(Schätzung) 287 u", "287"},
        {"(147Pm) 146,9151 u", "146,92"},
        {"243,061375[2] u", "243,06"},
        // The dropped digits round the kept ones, half away from zero.
        {"1,00794 u", "1,01"},
        {"39,0983 u", "39,10"},
        {"54,938045 u", "54,94"},
        {"132,9054519 u", "132,91"},
        {"196,966569 u", "196,97"},
        {"9,995 u", "10,00"},
        {"99,9951 u", "100,00"},
        {"-1,005 u", "-1,01"},
        {"1,00494 u", "1,00"},
        {"6,94 u", "6,94"},
        // Only digits round: a note in brackets right after the decimals stays cut.
        {"1,0[5] u", "1,0["},
        {"12,34[7] u", "12,34"},
        {"265, 269, 270", "270"},
        {"265, 269, 270, 271, 272", "272"},
        {"(ohne Klammer zu", "ohne Klammer zu"},
    };
    for (const auto& [mass, shortened] : cases)
        EXPECT_EQ(TStandardElementGraphics::ShortenAtomicMass(QString::fromUtf8(mass), canvas, w),
                  QString::fromUtf8(shortened))
            << mass;
    EXPECT_EQ(TStandardElementGraphics::ShortenAtomicMass(QStringLiteral("265, 269, 270"), canvas, 50), "269, 270");
}
