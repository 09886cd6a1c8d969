// The property table: values of a few elements as their sources give them,
// the readable source's faults, the binary form and the German texts.
#include "core/data/ElementProperties.h"
#include "core/data/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

namespace {

using P = TElementProperty;

struct KnownValue {
    const char* name;
    int element;
    P property;
    // Empty where the table must hold no number. The notes are compared even then, as gold shows:
    // no discovery year, but pnAntiquity.
    std::optional<double> value;
    std::uint8_t notes;
};

void PrintTo(const KnownValue& c, std::ostream* os) { *os << c.name; }

// Published values: bodr (Pauling electronegativity, ionisation energy in eV
// times 96,485, van der Waals radii, discovery years), the CRC Handbook's
// densities, Cordero's covalent radii, the element data's melting points and
// IUPAC's atomic weights.
const KnownValue kKnownValues[] = {
    {"FluorineMostElectronegative", 9, P::Electronegativity, 3.98, pnNone},
    {"NeonHasNoPaulingValue", 10, P::Electronegativity, std::nullopt, pnNone},
    {"ChlorineIonisation", 17, P::IonizationEnergy, 1251.2, pnNone},
    {"RutherfordiumIonisationIsCalculated", 104, P::IonizationEnergy, 578.9, pnEstimated},
    {"NitrogenNegativeAffinity", 7, P::ElectronAffinity, -6.8, pnNone},
    {"NeonNoStableAnion", 10, P::ElectronAffinity, std::nullopt, pnNone},
    {"OsmiumDensest", 76, P::Density, 22.57, pnNone},
    {"NitrogenGasAtStandardConditions", 7, P::Density, 0.00125, pnGasAtStandard},
    {"BerkeliumDensityEstimated", 97, P::Density, 14, pnEstimated},
    {"FranciumDensityUnknown", 87, P::Density, std::nullopt, pnNone},
    {"CarbonCovalentRadius", 6, P::CovalentRadius, 76, pnNone},
    {"CaesiumVanDerWaals", 55, P::VanDerWaalsRadius, 300, pnNone},
    {"PoloniumVanDerWaalsUnknown", 84, P::VanDerWaalsRadius, std::nullopt, pnNone},
    {"HeliumMeltsUnderPressure", 2, P::MeltingPoint, 0.95, pnUnderPressure},
    {"ArsenicSublimes", 33, P::BoilingPoint, 887, pnSublimes},
    {"CoperniciumPredicted", 112, P::BoilingPoint, 340, pnEstimated},
    {"IronMass", 26, P::AtomicMass, 55.845, pnNone},
    {"OganessonMassNumber", 118, P::AtomicMass, 294, pnMassNumber},
    {"GoldKnownSinceAntiquity", 79, P::DiscoveryYear, std::nullopt, pnAntiquity},
    {"HydrogenDiscovered", 1, P::DiscoveryYear, 1766, pnNone},
    {"TennessDiscovered", 117, P::DiscoveryYear, 2010, pnNone},
};

class KnownValues : public testing::TestWithParam<KnownValue> {};

TEST_P(KnownValues, BuiltInTableHoldsTheSourcesValue)
{
    const KnownValue& c = GetParam();
    const TPropertyValue v = TElementProperties::builtIn().value(c.element, c.property);
    // Must stop the test on a mismatch, because the comparison below dereferences both optionals.
    ASSERT_EQ(v.value.has_value(), c.value.has_value());
    if (c.value) {
        EXPECT_NEAR(*v.value, *c.value, 1e-9);
    }
    EXPECT_EQ(v.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(ElementProperties, KnownValues, testing::ValuesIn(kKnownValues),
                         [](const testing::TestParamInfo<KnownValue>& info) { return std::string(info.param.name); });

// Ties each property's logarithmic flag to the data, so a changed value that widens or narrows a
// range can require the flag to change too.
TEST(ElementProperties, LogarithmicScaleWhereTheKnownValuesSpanMoreThanTwoDecades)
{
    for (const TElementPropertyInfo& info : allPropertyInfos()) {
        const auto range = TElementProperties::builtIn().range(info.property);
        ASSERT_TRUE(range) << info.key;
        // A logarithm needs positive values, and the first test also keeps zero out of the
        // division. Density qualifies, as osmium and nitrogen alone give 22.57 / 0.00125, about
        // 18000; electron affinity does not, as nitrogen's -6.8 is negative.
        const bool spans = range->first > 0 && range->second / range->first > 100;
        EXPECT_EQ(info.logarithmic, spans) << info.key;
    }
}

TEST(ElementProperties, KeysNameTheirPropertyAndNothingElse)
{
    for (const TElementPropertyInfo& info : allPropertyInfos())
        EXPECT_EQ(propertyFromKey(QString::fromLatin1(info.key)), info.property);
    // Text that is no key must give nullopt rather than some default property.
    EXPECT_EQ(propertyFromKey(u"Category"), std::nullopt);
    EXPECT_EQ(propertyFromKey(u"density"), std::nullopt);
    EXPECT_EQ(propertyFromKey(u""), std::nullopt);
}

TEST(ElementProperties, GermanTextsWithUnitsAndNotes)
{
    const TElementProperties& table = TElementProperties::builtIn();
    // Trailing zeros are kept, as in "2,20" and "1312,0", because the table stores the number of
    // decimals along with each value.
    EXPECT_EQ(table.formatValue(1, P::Electronegativity), QStringLiteral("2,20"));
    EXPECT_EQ(table.formatValue(1, P::IonizationEnergy), QStringLiteral("1312,0 kJ/mol"));
    EXPECT_EQ(table.formatValue(7, P::ElectronAffinity), QStringLiteral("-6,8 kJ/mol"));
    EXPECT_EQ(table.formatValue(26, P::Density), QStringLiteral("7,874 g/cm³"));
    EXPECT_EQ(table.formatValue(118, P::AtomicMass), QStringLiteral("[294] u"));
    EXPECT_EQ(table.formatValue(79, P::DiscoveryYear), QStringLiteral("Altertum"));
    EXPECT_EQ(table.formatValue(110, P::MeltingPoint), QStringLiteral("keine Angabe"));
    // Element 0 does not exist; it gets the same text as a missing value instead of an error.
    EXPECT_EQ(table.formatValue(0, P::MeltingPoint), QStringLiteral("keine Angabe"));
    EXPECT_EQ(table.formatNotes(33, P::BoilingPoint), QStringLiteral("sublimiert"));
    EXPECT_EQ(table.formatNotes(8, P::Density), QStringLiteral("Gas bei 0 °C und 101,325 kPa"));
    EXPECT_EQ(table.formatNotes(26, P::Density), QString());
}

// Builds a complete source with one row per element, in which the row of element replacedLine is
// exchanged for the given text. Rows count from 1, so 0 exchanges none and gives a well-formed
// source.
QByteArray sourceWith(int replacedLine, const QByteArray& line)
{
    // These two lines show that comments and blank lines are skipped, and they shift element n to
    // line n + 2, which the test of malformed rows counts on.
    QByteArray text = "# comment\n\n";
    for (int n = 1; n <= kPropertyElementCount; ++n) {
        if (n == replacedLine)
            text += line;
        else
            text += QByteArray::number(n) + " Xx 1.5 - ~2 3g 4 5 6p 7s 8m antik";
        text += '\n';
    }
    return text;
}

TEST(ElementProperties, SourceTokensAreRead)
{
    const TElementProperties table = TElementProperties::parseSource(sourceWith(0, {}));
    // The third member is the number of decimals in the source: 1 for "1.5", 0 for "~2".
    EXPECT_EQ(table.value(5, P::Electronegativity), (TPropertyValue{1.5, pnNone, 1}));
    // The token "-" stands for no value and leaves the default TPropertyValue, without notes.
    EXPECT_EQ(table.value(5, P::IonizationEnergy), TPropertyValue{});
    // A leading "~" marks an estimate; the other notes come from a letter after the number, as in
    // "3g" or "6p", and "antik" stands in place of a number.
    EXPECT_EQ(table.value(5, P::ElectronAffinity), (TPropertyValue{2.0, pnEstimated, 0}));
    EXPECT_EQ(table.value(5, P::Density), (TPropertyValue{3.0, pnGasAtStandard, 0}));
    EXPECT_EQ(table.value(5, P::MeltingPoint), (TPropertyValue{6.0, pnUnderPressure, 0}));
    EXPECT_EQ(table.value(5, P::BoilingPoint), (TPropertyValue{7.0, pnSublimes, 0}));
    EXPECT_EQ(table.value(5, P::AtomicMass), (TPropertyValue{8.0, pnMassNumber, 0}));
    EXPECT_EQ(table.value(5, P::DiscoveryYear), (TPropertyValue{std::nullopt, pnAntiquity, 0}));
}

TEST(ElementProperties, MalformedSourceIsRefusedWithItsLine)
{
    // The source's first element stands on line 3.
    struct Case {
        int element;
        QByteArray text;
    };
    // Each row has a single fault, so the refusal can be put down to that fault. The element says
    // which row is exchanged and thereby which line the message must name.
    const Case cases[] = {
        {1, "1 H 1 2 3 4 5 6 7 8 9"},        // a value short
        {1, "2 H 1 2 3 4 5 6 7 8 9 10"},     // out of order
        {2, "2 He 1 2 3 4 5 6 7 8 x 10"},    // no number
        {2, "2 He 1 2 3 4 5 6 7 8 1e5 10"},  // no exponents
        {2, "2 He 1 2 3 4 5 6 7 8 inf 10"},  // finite only
    };
    for (const Case& c : cases) {
        const int line = c.element + 2;
        try {
            TElementProperties::parseSource(sourceWith(c.element, c.text));
            // Reached only if the parser accepted the row, which is the failure here.
            ADD_FAILURE() << c.text.constData();
        } catch (const ETabulonError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("Zeile %1:").arg(line))) << qPrintable(error.message());
        }
    }
    QByteArray missingLast = sourceWith(0, {});
    // Cuts the text where the last row begins, leaving a source whose rows are all well formed but
    // which ends one element early.
    missingLast.truncate(missingLast.lastIndexOf("118 "));
    EXPECT_THROW(TElementProperties::parseSource(missingLast), ETabulonError);
}

TEST(ElementProperties, BinaryFormRoundTripsAndRefusesDamage)
{
    const TElementProperties& table = TElementProperties::builtIn();
    const QByteArray bytes = table.toBinary();
    EXPECT_EQ(TElementProperties::fromBinary(bytes), table);

    // The length must fit exactly: one byte less, one byte more and no bytes at all are each
    // refused.
    EXPECT_THROW(TElementProperties::fromBinary(bytes.left(bytes.size() - 1)), EReadError);
    EXPECT_THROW(TElementProperties::fromBinary(bytes + '\0'), EReadError);
    EXPECT_THROW(TElementProperties::fromBinary(QByteArray()), EReadError);
    // Each damaged form starts as a fresh copy of the intact bytes; writing to it detaches it, so
    // the faults do not add up.
    QByteArray badMagic = bytes;
    badMagic[0] = 'X';
    EXPECT_THROW(TElementProperties::fromBinary(badMagic), EReadError);
    QByteArray badFlags = bytes;
    badFlags[8] = char(0x40);
    EXPECT_THROW(TElementProperties::fromBinary(badFlags), EReadError);
    QByteArray notFinite = bytes;
    notFinite[8] = char(0x80);
    // Eight bytes of 0xff form a NaN in either byte order, since all exponent bits are set and the
    // fraction is not zero. They fill bytes 10 to 17, and the reader must refuse a number that is
    // not finite.
    for (int i = 0; i < 8; ++i)
        notFinite[10 + i] = char(0xff);
    EXPECT_THROW(TElementProperties::fromBinary(notFinite), EReadError);
}

}
