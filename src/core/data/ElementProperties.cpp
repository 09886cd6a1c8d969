/*
 * Keeps a table of numeric values for each element and moves it between three forms. parseSource
 * reads the readable text into a table, toBinary packs a table into fixed-size records, and
 * fromBinary checks such bytes and unpacks them again. builtIn runs the resource through
 * fromBinary once and shares the result for the rest of the run. The format methods turn single
 * entries into German display text, taking units from the description table in infos(). Both the
 * value rows and the binary records are indexed by the numeric value of TElementProperty, so the
 * enum, infos() and stored data must keep the same order.
 */
#include "core/data/ElementProperties.h"

#include "core/data/Errors.h"
#include "core/platform/Resources.h"

#include <QStringList>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <atomic>

namespace {
// propertyInfo indexes this array with the enum value, so the rows must stand in the order of
// TElementProperty. The array is built on the first call, which keeps its QStrings independent of
// the initialisation order of other files.
const std::array<TElementPropertyInfo, kElementPropertyCount>& infos()
{
    static const std::array<TElementPropertyInfo, kElementPropertyCount> table{{
        {TElementProperty::Electronegativity, "Electronegativity", QStringLiteral("Elektronegativität (Pauling)"),
         QString(), false},
        {TElementProperty::IonizationEnergy, "IonizationEnergy", QStringLiteral("Erste Ionisierungsenergie"),
         QStringLiteral("kJ/mol"), false},
        {TElementProperty::ElectronAffinity, "ElectronAffinity", QStringLiteral("Elektronenaffinität"),
         QStringLiteral("kJ/mol"), false},
        {TElementProperty::Density, "Density", QStringLiteral("Dichte"), QStringLiteral("g/cm³"), true},
        {TElementProperty::CovalentRadius, "CovalentRadius", QStringLiteral("Kovalenzradius"), QStringLiteral("pm"),
         false},
        {TElementProperty::VanDerWaalsRadius, "VanDerWaalsRadius", QStringLiteral("Van-der-Waals-Radius"),
         QStringLiteral("pm"), false},
        {TElementProperty::MeltingPoint, "MeltingPoint", QStringLiteral("Schmelzpunkt"), QStringLiteral("K"), true},
        {TElementProperty::BoilingPoint, "BoilingPoint", QStringLiteral("Siedepunkt"), QStringLiteral("K"), true},
        {TElementProperty::AtomicMass, "AtomicMass", QStringLiteral("Atommasse"), QStringLiteral("u"), true},
        {TElementProperty::DiscoveryYear, "DiscoveryYear", QStringLiteral("Entdeckungsjahr"), QString(), false},
    }};
    return table;
}

constexpr char kMagic[4] = {'T', 'P', 'R', 'P'};
constexpr std::uint8_t kFormatVersion = 1;
// Shares the flags byte with the notes. The highest note is 32, so 0x80 is free to say that a
// number is present.
constexpr std::uint8_t kKnownBit = 0x80;
// All notes together give 63. Bit 0x40 therefore belongs to nothing, and fromBinary refuses a
// record that has it set. A new note must be added here too, or its records will be refused.
constexpr std::uint8_t kNoteBits = pnEstimated | pnSublimes | pnUnderPressure | pnGasAtStandard | pnMassNumber |
                                   pnAntiquity;
// Four bytes of magic, one of version, one for the property count and two for the element count.
constexpr qsizetype kHeaderSize = 8;
// One flags byte, one byte of decimals and eight bytes of double. With the header, a full table
// takes 8 + 118 * 10 * 10 = 11808 bytes.
constexpr qsizetype kValueSize = 10;
constexpr int kMaxDecimals = 12;
const QString kAntiquityToken = QStringLiteral("antik");

// The note letters a number may end with in the readable source.
struct NoteLetter {
    char letter;
    TPropertyNote note;
};
constexpr NoteLetter kNoteLetters[] = {
    {'g', pnGasAtStandard}, {'p', pnUnderPressure}, {'s', pnSublimes}, {'m', pnMassNumber}};

[[noreturn]] void sourceFault(int line, const QString& what)
{
    throw ETabulonError(QStringLiteral("Eigenschaftstabelle, Zeile %1: %2").arg(line).arg(what));
}

// Peels the marks off a token from the outside in and reads the rest as a number. "~0.09g" first
// loses the tilde (estimated), then the "g" (gas), and leaves 0.09 with two decimals. "-" gives an
// empty value, and the antiquity word gives a note without a number.
TPropertyValue parseToken(QString token, int line)
{
    TPropertyValue value;
    if (token == QLatin1String("-"))
        return value;
    if (token == kAntiquityToken) {
        value.notes = pnAntiquity;
        return value;
    }
    if (token.startsWith(QLatin1Char('~'))) {
        value.notes |= pnEstimated;
        token.remove(0, 1);
    }
    // At most one letter is taken off. In "5gp" the "p" goes, "5g" remains, and the number check
    // below refuses it.
    for (const NoteLetter& letter : kNoteLetters) {
        if (token.endsWith(QLatin1Char(letter.letter))) {
            value.notes |= letter.note;
            token.chop(1);
            break;
        }
    }
    bool ok = false;
    const double number = token.toDouble(&ok);
    if (!ok || !std::isfinite(number) || token.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        sourceFault(line, QStringLiteral("„%1“ ist kein Wert").arg(token));
    // Trailing zeros count, so "2.20" keeps two decimals and is shown as "2,20". The cap matches
    // the largest count fromBinary accepts.
    const qsizetype point = token.indexOf(QLatin1Char('.'));
    value.decimals = std::uint8_t(point < 0 ? 0 : std::min<qsizetype>(token.size() - point - 1, kMaxDecimals));
    value.value = number;
    return value;
}

// QString::number ignores the locale and writes no group separators, so the only point to replace
// is the decimal one.
QString germanNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Kept apart from the table so that asking whether it was loaded does not itself load it.
std::atomic<bool> g_builtInLoaded{false};
}

const TElementPropertyInfo& propertyInfo(TElementProperty property)
{
    return infos()[std::size_t(property)];
}

std::span<const TElementPropertyInfo> allPropertyInfos()
{
    return infos();
}

std::optional<TElementProperty> propertyFromKey(QStringView key)
{
    for (const TElementPropertyInfo& info : infos())
        if (key == QLatin1String(info.key))
            return info.property;
    return std::nullopt;
}

TElementProperties::TElementProperties() = default;

TPropertyValue TElementProperties::value(int atomicNumber, TElementProperty property) const
{
    if (atomicNumber < 1 || atomicNumber > kPropertyElementCount)
        return {};
    return m_values[std::size_t(atomicNumber - 1)][std::size_t(property)];
}

// A number outside the table is ignored without an error, mirroring value(), which returns an
// empty entry for it.
void TElementProperties::setValue(int atomicNumber, TElementProperty property, const TPropertyValue& value)
{
    if (atomicNumber < 1 || atomicNumber > kPropertyElementCount)
        return;
    m_values[std::size_t(atomicNumber - 1)][std::size_t(property)] = value;
}

// Entries without a number, including discoveries in antiquity, are skipped; estimates count like
// measurements. The first known value seeds both ends, so a single known value gives a range of
// zero width.
std::optional<std::pair<double, double>> TElementProperties::range(TElementProperty property) const
{
    std::optional<std::pair<double, double>> result;
    for (const auto& element : m_values) {
        const std::optional<double>& v = element[std::size_t(property)].value;
        if (!v)
            continue;
        if (!result)
            result = std::pair{*v, *v};
        result->first = std::min(result->first, *v);
        result->second = std::max(result->second, *v);
    }
    return result;
}

QString TElementProperties::formatValue(int atomicNumber, TElementProperty property) const
{
    const TPropertyValue v = value(atomicNumber, property);
    if (!v.value)
        return v.has(pnAntiquity) ? QStringLiteral("Altertum") : kNoValueText;
    QString text = germanNumber(*v.value, v.decimals);
    // The brackets go on before the unit: a mass number of 98 without decimals reads "[98] u".
    if (v.has(pnMassNumber))
        text = QStringLiteral("[%1]").arg(text);
    const QString& unit = propertyInfo(property).unit;
    if (!unit.isEmpty())
        text += QLatin1Char(' ') + unit;
    return text;
}

// The order of the checks fixes the order in the text. Antiquity is left out because formatValue
// already shows it in place of the number.
QString TElementProperties::formatNotes(int atomicNumber, TElementProperty property) const
{
    const TPropertyValue v = value(atomicNumber, property);
    QStringList notes;
    if (v.has(pnEstimated))
        notes << QStringLiteral("geschätzt");
    if (v.has(pnSublimes))
        notes << QStringLiteral("sublimiert");
    if (v.has(pnUnderPressure))
        notes << QStringLiteral("unter Druck");
    if (v.has(pnGasAtStandard))
        notes << QStringLiteral("Gas bei 0 °C und 101,325 kPa");
    if (v.has(pnMassNumber))
        notes << QStringLiteral("Massenzahl des langlebigsten Isotops");
    return notes.join(QStringLiteral(", "));
}

QString TElementProperties::formatValueWithNotes(int atomicNumber, TElementProperty property) const
{
    const QString value = formatValue(atomicNumber, property);
    const QString notes = formatNotes(atomicNumber, property);
    return notes.isEmpty() ? value : value + QStringLiteral(" (") + notes + u')';
}

// Each data line holds twelve fields: the atomic number, one field that is only counted, and the
// ten values in enum order. Blank lines and lines starting with "#" are skipped but still counted,
// so a reported line number matches the text.
TElementProperties TElementProperties::parseSource(const QByteArray& text)
{
    TElementProperties table;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    int expected = 1;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.size() != 2 + kElementPropertyCount)
            sourceFault(lineNo, QStringLiteral("%1 Felder statt %2").arg(tokens.size()).arg(2 + kElementPropertyCount));
        bool ok = false;
        const int number = tokens[0].toInt(&ok);
        // Elements must come in ascending order from 1, which rules out gaps and duplicates in one
        // comparison.
        if (!ok || number != expected)
            sourceFault(lineNo, QStringLiteral("Element %1 erwartet").arg(expected));
        // Must precede the loop below, since a 119th element would pass the order check and write
        // past the end of the array.
        if (number > kPropertyElementCount)
            sourceFault(lineNo, QStringLiteral("mehr als %1 Elemente").arg(kPropertyElementCount));
        for (int p = 0; p < kElementPropertyCount; ++p)
            table.m_values[std::size_t(number - 1)][std::size_t(p)] = parseToken(tokens[2 + p], lineNo);
        ++expected;
    }
    if (expected != kPropertyElementCount + 1)
        sourceFault(int(lines.size()), QStringLiteral("nur %1 Elemente").arg(expected - 1));
    return table;
}

// Writes the elements in order of atomic number and each one's values in enum order, with no index
// in the records. An estimated number has the flags 0x81; an unknown one is written as 0.0 without
// the known bit.
QByteArray TElementProperties::toBinary() const
{
    QByteArray out;
    out.reserve(kHeaderSize + kPropertyElementCount * kElementPropertyCount * kValueSize);
    out.append(kMagic, sizeof kMagic);
    out.append(char(kFormatVersion));
    out.append(char(kElementPropertyCount));
    char count[2];
    qToLittleEndian<quint16>(kPropertyElementCount, count);
    out.append(count, 2);
    for (const auto& element : m_values) {
        for (const TPropertyValue& v : element) {
            out.append(char(v.notes | (v.value ? kKnownBit : 0)));
            out.append(char(v.decimals));
            char bytes[8];
            quint64 bits = 0;
            const double number = v.value.value_or(0.0);
            // The double is copied bit for bit and then stored in little-endian order, so the
            // number survives exactly and the bytes do not depend on the host's byte order.
            std::memcpy(&bits, &number, sizeof bits);
            qToLittleEndian<quint64>(bits, bytes);
            out.append(bytes, 8);
        }
    }
    return out;
}

TElementProperties TElementProperties::fromBinary(const QByteArray& bytes)
{
    const qsizetype expectedSize = kHeaderSize + qsizetype(kPropertyElementCount) * kElementPropertyCount * kValueSize;
    // The size is compared first: the header reads that follow, and the walk over the records
    // below, rely on all the bytes being there.
    if (bytes.size() != expectedSize || std::memcmp(bytes.constData(), kMagic, sizeof kMagic) != 0 ||
        std::uint8_t(bytes[4]) != kFormatVersion || std::uint8_t(bytes[5]) != kElementPropertyCount ||
        qFromLittleEndian<quint16>(bytes.constData() + 6) != kPropertyElementCount)
        throw EReadError(QStringLiteral("Die Eigenschaftstabelle ist beschädigt."));
    TElementProperties table;
    const char* at = bytes.constData() + kHeaderSize;
    for (auto& element : table.m_values) {
        for (TPropertyValue& v : element) {
            const std::uint8_t flags = std::uint8_t(at[0]);
            const std::uint8_t decimals = std::uint8_t(at[1]);
            const quint64 bits = qFromLittleEndian<quint64>(at + 2);
            double number = 0;
            std::memcpy(&number, &bits, sizeof number);
            // The number is only checked when the known bit is set, because otherwise it is never
            // used. A bad record discards the whole table.
            if ((flags & ~(kKnownBit | kNoteBits)) != 0 || decimals > kMaxDecimals ||
                ((flags & kKnownBit) && !std::isfinite(number)))
                throw EReadError(QStringLiteral("Die Eigenschaftstabelle ist beschädigt."));
            v.notes = flags & kNoteBits;
            v.decimals = decimals;
            if (flags & kKnownBit)
                v.value = number;
            at += kValueSize;
        }
    }
    return table;
}

const TElementProperties& TElementProperties::builtIn()
{
    // The static initialiser runs once, even if several threads arrive together. fromBinary
    // assigns only after it has succeeded, so a fault leaves the table wholly unknown instead of
    // half filled.
    static const TElementProperties table = [] {
        TElementProperties loaded;
        const std::optional<QByteArray> bytes = findResource(kResourceTypeRcData, kElementPropertiesResource);
        try {
            if (!bytes)
                throw EReadError(QStringLiteral("Die Eigenschaftstabelle fehlt."));
            loaded = fromBinary(*bytes);
        } catch (const ETabulonError& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        }
        // Set after a failed attempt as well: the flag tells that loading was tried, not that it
        // worked.
        g_builtInLoaded = true;
        return loaded;
    }();
    return table;
}

bool TElementProperties::builtInLoaded()
{
    return g_builtInLoaded;
}
