#include "core/data/ElementStyle.h"
#include "core/data/Errors.h"
#include "core/data/TextRules.h"

#include <gtest/gtest.h>

TEST(TextRules, AtomicNumbersAreTrimmedDecimalsAndEveryOtherTextIsAConversionError)
{
    EXPECT_EQ(parseAtomicNumber(QStringLiteral("26")), 26);
    EXPECT_EQ(parseAtomicNumber(QStringLiteral(" 7\t\r\n")), 7);
    for (const char* text : {"", " ", "x5", "5a", "5.0", "0x1A", "99999999999"}) {
        SCOPED_TRACE(text);
        try {
            parseAtomicNumber(QString::fromLatin1(text));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("'%1' ist kein gültiger Integerwert").arg(QString::fromLatin1(text)));
        }
    }
}

TEST(TextRules, TrimmingTakesControlCharactersButKeepsTheNoBreakSpace)
{
    EXPECT_EQ(trimmedControls(u"\t a b \x01"), u"a b");
    EXPECT_EQ(trimmedControls(u"\u00A0x\u00A0"), u"\u00A0x\u00A0");
    EXPECT_TRUE(isBlankText(u" \t\x1F"));
    EXPECT_FALSE(isBlankText(u"\u00A0"));
}

TEST(ElementStyle, CategoryColorsComeFromTheGivenSlotsAndUnknownCategoriesStayWhite)
{
    TCategoryColors colors{};
    for (int i = 0; i < kCategoryColorCount; ++i)
        colors[std::size_t(i)] = TColor(i + 1);
    EXPECT_EQ(CategoryColor(u"Halbmetalle", colors), TColor(int(TElementCategory::Metalloids) + 1));
    EXPECT_EQ(CategoryColor(u"vermutlich Metalle", colors), TColor(int(TElementCategory::Metals) + 1));
    EXPECT_EQ(CategoryColor(u"Nichtmetalle", colors), TColor(int(TElementCategory::Nonmetals) + 1));
    EXPECT_EQ(CategoryColor(u"", colors), clWhite);
    EXPECT_EQ(CategoryColor(u"Übergangsmetalle"), 0x8080F0u);
}

TEST(ElementStyle, OnlyGasesAndLiquidsColourTheirNumber)
{
    EXPECT_EQ(PhaseColor(u"gasförmig", clBlack), 0x4E22B2u);
    EXPECT_EQ(PhaseColor(u"flüssig", clBlack), clTeal);
    EXPECT_EQ(PhaseColor(u"fest", clBlue), clBlue);
}

TEST(ElementStyle, ContrastRatiosRunFromOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(0x8B0000, 0x8B0000), 1.0);
    // Black on dark blue, the case that is hard to read.
    EXPECT_NEAR(ContrastRatio(clBlack, rgbColor(0, 0, 139)), 1.37, 0.01);
}

TEST(ElementStyle, ReadableTextColoursKeepWhatReadsAndMoveWhatDoesNot)
{
    const TColor gaseous = PhaseColor(u"gasförmig", clBlack);
    // Text colours on their backgrounds that already read stay as they are.
    const std::pair<TColor, TColor> kept[] = {
        {clBlack, clWhite},
        {clBlack, rgbColor(255, 69, 0)},
        {gaseous, rgbColor(255, 255, 200)},
        {clWhite, clBlack},
    };
    for (const auto& [text, background] : kept)
        EXPECT_EQ(ReadableTextColor(text, background), text) << std::hex << text << " on " << background;

    // Every text colour on every background of a coarse grid reaches the
    // contrast, lighter than the background where that side wins.
    for (const TColor text : {clBlack, clWhite, gaseous, clTeal})
        for (int r = 0; r <= 255; r += 51)
            for (int g = 0; g <= 255; g += 51)
                for (int b = 0; b <= 255; b += 51) {
                    const TColor background = rgbColor(r, g, b);
                    const TColor readable = ReadableTextColor(text, background);
                    EXPECT_GE(ContrastRatio(readable, background), kReadableContrast)
                        << std::hex << text << " on " << background;
                }

    // Black on dark blue turns white; teal on a light grey turns dark, and
    // stays a teal: it moves no further than it must.
    EXPECT_EQ(ReadableTextColor(clBlack, rgbColor(0, 0, 139)), clWhite);
    EXPECT_EQ(ReadableTextColor(clWhite, rgbColor(255, 255, 0)), clBlack);
    const QColor darkTeal = resolveColor(ReadableTextColor(clTeal, rgbColor(200, 200, 200)));
    EXPECT_LT(darkTeal.lightness(), resolveColor(clTeal).lightness());
    EXPECT_EQ(darkTeal.red(), 0);
    EXPECT_GT(darkTeal.green(), 0);
    EXPECT_EQ(darkTeal.green(), darkTeal.blue());
    EXPECT_LT(ContrastRatio(ReadableTextColor(clTeal, rgbColor(200, 200, 200)), rgbColor(200, 200, 200)), 5.0);
}
