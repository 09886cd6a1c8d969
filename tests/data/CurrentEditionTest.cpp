// The current edition of the built-in element data: today's names of the
// elements 112 to 118, the standard atomic weights of 2021, valid CAS numbers.
#include "core/data/ChemicalElement.h"
#include "core/data/DataEdition.h"
#include "core/platform/Resources.h"

#include <QBuffer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

std::vector<TChemicalElementData> readEdition(TDataEdition edition)
{
    const auto bytes = findResource(kResourceTypeRcData, ElementDataResource(edition));
    if (!bytes)
        return {};
    QBuffer in;
    in.setData(*bytes);
    in.open(QIODevice::ReadOnly);
    std::vector<TChemicalElementData> records;
    while (in.bytesAvailable() > 0)
        records.push_back(TChemicalElement(&in).Data());
    return records;
}

const std::vector<TChemicalElementData>& current()
{
    static const std::vector<TChemicalElementData> records = readEdition(TDataEdition::Current);
    return records;
}

// Masses are written "1,008 u" or, without a standard atomic weight, "[294] u".
double massValue(const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("^(\\d+),(\\d+) u$"));
    const auto m = decimal.match(text);
    return m.hasMatch() ? (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble() : NAN;
}

// @return the value rounded to as many decimals as the reference shows, so
// that "238,02891 u" matches the table's "238,03".
bool matchesReference(const QString& stored, const QString& reference)
{
    const int decimals = int(reference.size() - reference.indexOf(QLatin1Char(',')) - 1);
    const double scale = std::pow(10.0, decimals);
    const double ours = std::round(massValue(stored) * scale);
    const double theirs = std::round(QString(reference).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * scale);
    return ours == theirs;
}

bool casCheckDigitHolds(const QString& cas)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2,7})-(\\d{2})-(\\d)$"));
    const auto m = form.match(cas);
    if (!m.hasMatch())
        return false;
    const QString digits = m.captured(1) + m.captured(2);
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += int(digits.size() - i) * digits[i].digitValue();
    return sum % 10 == m.captured(3).toInt();
}

}  // namespace

TEST(CurrentEdition, HoldsTheElementsInOrderWithTodaysNames)
{
    const auto& d = current();
    ASSERT_EQ(d.size(), 118u);
    for (int n = 1; n <= 118; ++n)
        EXPECT_EQ(d[std::size_t(n - 1)].AtomicNumber, QString::number(n));
    const std::pair<const char*, const char*> named[] = {
        {"Copernicium", "Cn"}, {"Nihonium", "Nh"}, {"Flerovium", "Fl"}, {"Moscovium", "Mc"},
        {"Livermorium", "Lv"}, {"Tenness", "Ts"},  {"Oganesson", "Og"},
    };
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d[std::size_t(111 + i)].Name, named[i].first);
        EXPECT_EQ(d[std::size_t(111 + i)].Symbol, named[i].second);
    }
    // The thumbnails are found by name, so the elements that kept their names
    // must keep them letter for letter.
    const auto standard = readEdition(TDataEdition::Standard);
    ASSERT_EQ(standard.size(), 118u);
    for (int n = 1; n <= 111; ++n)
        EXPECT_EQ(d[std::size_t(n - 1)].Name, standard[std::size_t(n - 1)].Name) << n;
}

TEST(CurrentEdition, EveryCasNumberHasAValidCheckDigit)
{
    for (const TChemicalElementData& e : current())
        EXPECT_TRUE(casCheckDigitHolds(e.CASNumber)) << qPrintable(e.Symbol) << " " << qPrintable(e.CASNumber);
    EXPECT_FALSE(casCheckDigitHolds(QStringLiteral("7439-89-5")));
    EXPECT_FALSE(casCheckDigitHolds(QStringLiteral("7439-89")));
}

TEST(CurrentEdition, EveryMassIsAStandardAtomicWeightOrAMassNumber)
{
    static const QRegularExpression massNumber(QStringLiteral("^\\[\\d+\\] u$"));
    for (const TChemicalElementData& e : current())
        EXPECT_TRUE(!std::isnan(massValue(e.AtomicMass)) || massNumber.match(e.AtomicMass).hasMatch())
            << qPrintable(e.Symbol) << " " << qPrintable(e.AtomicMass);
}

struct WeightCase {
    int number;
    const char* symbol;
    // IUPAC 2021: an interval's conventional value, which the data writes as
    // it is, or a standard atomic weight abridged to the digits given here.
    const char* reference;
    bool conventional;
};

void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.symbol << " " << c.reference; }

class StandardAtomicWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(StandardAtomicWeight, MatchesIupac2021)
{
    const WeightCase& c = GetParam();
    ASSERT_EQ(current().size(), 118u);
    const TChemicalElementData& e = current()[std::size_t(c.number - 1)];
    EXPECT_EQ(e.Symbol, c.symbol);
    if (c.conventional)
        EXPECT_EQ(e.AtomicMass, QString::fromLatin1(c.reference) + QStringLiteral(" u"));
    else
        EXPECT_TRUE(matchesReference(e.AtomicMass, QString::fromLatin1(c.reference)))
            << qPrintable(e.AtomicMass) << " against " << c.reference;
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, StandardAtomicWeight,
                         ::testing::Values(WeightCase{1, "H", "1,008", true}, WeightCase{6, "C", "12,011", true},
                                           WeightCase{8, "O", "15,999", true}, WeightCase{26, "Fe", "55,845", false},
                                           WeightCase{29, "Cu", "63,546", false}, WeightCase{30, "Zn", "65,38", false},
                                           WeightCase{42, "Mo", "95,95", false}, WeightCase{82, "Pb", "207,2", true},
                                           WeightCase{92, "U", "238,03", false}),
                         [](const ::testing::TestParamInfo<WeightCase>& info) {
                             return std::string(info.param.symbol);
                         });

TEST(CurrentEdition, StandardEditionKeepsItsNamesAndWeights)
{
    const auto standard = readEdition(TDataEdition::Standard);
    ASSERT_EQ(standard.size(), 118u);
    EXPECT_EQ(standard[117].Name, "Ununoctium");
    EXPECT_EQ(standard[0].AtomicMass, "1,00794 u");
    EXPECT_EQ(findResource(kResourceTypeRcData, kElementDataResource)->size(), 21720);
}

struct AuditCase {
    const char* name;
    TDataEdition edition;
    int number;
    QString TChemicalElementData::*field;
    const char* expected;
};

void PrintTo(const AuditCase& c, std::ostream* os) { *os << c.name; }

class AuditedValue : public ::testing::TestWithParam<AuditCase> {};

TEST_P(AuditedValue, HoldsThePublishedValue)
{
    const AuditCase& c = GetParam();
    const auto records = c.edition == TDataEdition::Current ? current() : readEdition(TDataEdition::Standard);
    ASSERT_EQ(records.size(), 118u);
    EXPECT_EQ(records[std::size_t(c.number - 1)].*c.field, QString::fromUtf8(c.expected));
}

using D = TChemicalElementData;
INSTANTIATE_TEST_SUITE_P(
    ChemistsAudit, AuditedValue,
    ::testing::Values(
        AuditCase{"TennessCasStandard", TDataEdition::Standard, 117, &D::CASNumber, "54101-14-3"},
        AuditCase{"TennessCasCurrent", TDataEdition::Current, 117, &D::CASNumber, "54101-14-3"},
        AuditCase{"TennessBoilingPoint", TDataEdition::Current, 117, &D::BoilingPoint, "geschätzt 883 K (610 °C)"},
        AuditCase{"CaliforniumBoilingPoint", TDataEdition::Current, 98, &D::BoilingPoint,
                  "geschätzt 1743 K (1470 °C)"},
        AuditCase{"EinsteiniumAppearance", TDataEdition::Current, 99, &D::Appearance,
                  "silbriges Metall, leuchtet im Dunkeln blau"},
        AuditCase{"CarbonSublimes", TDataEdition::Current, 6, &D::BoilingPoint, "3915 K (3642 °C)\r\nsublimiert"},
        AuditCase{"OxygenMeltingPoint", TDataEdition::Current, 8, &D::MeltingPoint, "54,36 K (-218,79 °C)"},
        AuditCase{"FermiumMeltingPoint", TDataEdition::Current, 100, &D::MeltingPoint, "geschätzt 1800 K (1527 °C)"},
        AuditCase{"LawrenciumMeltingPoint", TDataEdition::Current, 103, &D::MeltingPoint,
                  "geschätzt 1900 K (1627 °C)"},
        AuditCase{"FranciumMeltingPoint", TDataEdition::Current, 87, &D::MeltingPoint, "geschätzt 300 K (27 °C)"},
        AuditCase{"AstatineMeltingPoint", TDataEdition::Current, 85, &D::MeltingPoint, "geschätzt 575 K (302 °C)"},
        AuditCase{"CelsiusRoundedToTheKelvinDigits", TDataEdition::Current, 8, &D::BoilingPoint,
                  "90,2 K (-183,0 °C)"},
        AuditCase{"StandardEditionKeepsItsCelsius", TDataEdition::Standard, 8, &D::BoilingPoint,
                  "90,2 K (-182,95 °C)"}),
    [](const ::testing::TestParamInfo<AuditCase>& info) { return std::string(info.param.name); });

TEST(CurrentEdition, NoCelsiusValueHasMoreDecimalsThanItsKelvinValue)
{
    static const QRegularExpression temperature(QStringLiteral("(-?\\d+(?:,(\\d+))?) K \\((-?\\d+(?:,(\\d+))?) °C\\)"));
    for (const TChemicalElementData& e : current()) {
        for (const QString* text : {&e.MeltingPoint, &e.BoilingPoint}) {
            const auto m = temperature.match(*text);
            if (m.hasMatch()) {
                EXPECT_LE(m.captured(4).size(), m.captured(2).size()) << qPrintable(e.Symbol) << " " << qPrintable(*text);
            }
        }
    }
}
