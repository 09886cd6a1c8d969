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
