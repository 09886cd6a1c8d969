/*
 * Decides how a cell looks under the chosen colouring and supplies the keys and German captions of
 * the choices. CellColoring ties the parts together: it branches on the choice and asks StateAt,
 * DiscoveredBy, or scalePosition followed by scaleColor. The helpers work on their arguments and
 * constant tables, while CellColoring reads the built-in properties and discoveryToday reads the
 * system date.
 */
#include "core/table/TableColoring.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {
struct ColorByName {
    TColorBy by;
    const char* key;
};
// Entries must stand in the order of TColorBy, because colorByKey indexes by the enum's value;
// colorByOfKey searches and would not notice a swap. Changing a key makes settings that hold the
// old one unreadable as a choice.
constexpr ColorByName kColorByKeys[kColorByCount] = {
    {TColorBy::Category, "Category"},
    {TColorBy::Electronegativity, "Electronegativity"},
    {TColorBy::IonizationEnergy, "IonizationEnergy"},
    {TColorBy::ElectronAffinity, "ElectronAffinity"},
    {TColorBy::Density, "Density"},
    {TColorBy::CovalentRadius, "CovalentRadius"},
    {TColorBy::VanDerWaalsRadius, "VanDerWaalsRadius"},
    {TColorBy::MeltingPoint, "MeltingPoint"},
    {TColorBy::BoilingPoint, "BoilingPoint"},
    {TColorBy::AtomicMass, "AtomicMass"},
    {TColorBy::DiscoveryYear, "DiscoveryYear"},
    {TColorBy::State, "State"},
    {TColorBy::Discovery, "Discovery"},
};

// viridis at 4/9 to 9/9: from a blue green dark enough to stand apart to its
// yellow end; black text reads on every colour between them at 4.5:1.
constexpr std::array<TColor, 6> kScaleAnchors = {
    rgbColor(0x26, 0x82, 0x8E), rgbColor(0x1F, 0x9E, 0x89), rgbColor(0x35, 0xB7, 0x79),
    rgbColor(0x6D, 0xCD, 0x59), rgbColor(0xB4, 0xDE, 0x2C), rgbColor(0xFD, 0xE7, 0x25),
};

// Okabe and Ito's colours, told apart with every common colour vision.
constexpr TColor kSolidColor = rgbColor(0x56, 0xB4, 0xE9);
constexpr TColor kLiquidColor = rgbColor(0x00, 0x9E, 0x73);
constexpr TColor kGasColor = rgbColor(0xE6, 0x9F, 0x00);

constexpr double kKelvinAtZeroCelsius = 273.15;

// The lowest byte is red: scaleColor passes the channels at shifts 0, 8 and 16 to rgbColor in that
// order.
int channel(TColor color, int shift)
{
    return int((color >> shift) & 0xFF);
}

const QString kEstimatePrefix = QStringLiteral("≈");
}

QString colorByKey(TColorBy by)
{
    return QString::fromLatin1(kColorByKeys[std::size_t(by)].key);
}

std::optional<TColorBy> colorByOfKey(QStringView key)
{
    for (const ColorByName& name : kColorByKeys)
        if (key == QLatin1String(name.key))
            return name.by;
    return std::nullopt;
}

std::optional<TElementProperty> colorByProperty(TColorBy by)
{
    if (by == TColorBy::Category || by == TColorBy::State || by == TColorBy::Discovery)
        return std::nullopt;
    // Category comes first in TColorBy and has no property, so the rest are shifted by one:
    // Electronegativity, 1, maps to property 0. This holds only while both enums list the
    // properties in the same order.
    return TElementProperty(int(by) - 1);
}

QString colorByCaption(TColorBy by)
{
    if (const auto property = colorByProperty(by))
        return propertyInfo(*property).name;
    switch (by) {
    case TColorBy::State: return QStringLiteral("Aggregatzustand bei …");
    case TColorBy::Discovery: return QStringLiteral("Entdeckung bis …");
    default: return QStringLiteral("Elementkategorie");
    }
}

int discoveryToday()
{
    // The clamp keeps a badly set clock within the slider's range.
    return std::clamp(QDate::currentDate().year(), kDiscoveryAntiquityYear, kDiscoveryYearMax);
}

TMatterState StateAt(const TElementProperties& properties, int atomicNumber, double kelvin)
{
    const TPropertyValue melt = properties.value(atomicNumber, TElementProperty::MeltingPoint);
    const TPropertyValue boil = properties.value(atomicNumber, TElementProperty::BoilingPoint);
    // Tested first, so a known boiling point decides for gas even where the melting point is
    // missing. The boiling point itself already counts as gas.
    if (boil.value && kelvin >= *boil.value)
        return TMatterState::Gas;
    // An element that sublimes goes from solid straight to gas; one that melts
    // only under pressure (helium) stays liquid down to the lowest temperatures.
    if (boil.value && boil.has(pnSublimes))
        return TMatterState::Solid;
    if (melt.value && melt.has(pnUnderPressure))
        return boil.value ? TMatterState::Liquid : TMatterState::Unknown;
    // Below the boiling point, solid and liquid cannot be told apart without a melting point.
    if (!melt.value)
        return TMatterState::Unknown;
    // With melting at 300 and boiling at 600, 299 is solid, 300 liquid and 600 gas. Without a
    // boiling point, anything from 300 up is Unknown, since it might be liquid or gas.
    if (kelvin < *melt.value)
        return TMatterState::Solid;
    return boil.value ? TMatterState::Liquid : TMatterState::Unknown;
}

QString stateCaption(TMatterState state)
{
    switch (state) {
    case TMatterState::Solid: return QStringLiteral("fest");
    case TMatterState::Liquid: return QStringLiteral("flüssig");
    case TMatterState::Gas: return QStringLiteral("gasförmig");
    case TMatterState::Unknown: break;
    }
    return QStringLiteral("unbekannt");
}

TColor stateColor(TMatterState state)
{
    switch (state) {
    case TMatterState::Solid: return kSolidColor;
    case TMatterState::Liquid: return kLiquidColor;
    case TMatterState::Gas: return kGasColor;
    case TMatterState::Unknown: break;
    }
    return kNoValueColor;
}

bool DiscoveredBy(const TElementProperties& properties, int atomicNumber, int year)
{
    const TPropertyValue found = properties.value(atomicNumber, TElementProperty::DiscoveryYear);
    // The flag is tested before the year, so an element known since antiquity counts in whatever
    // year is asked, with or without a stored value.
    if (found.has(pnAntiquity))
        return true;
    // An element with neither the flag nor a year counts as not discovered.
    return found.value && *found.value <= year;
}

TColor scaleColor(double t)
{
    // Written as a negation so that NaN also ends at the low colour instead of reaching the index
    // computation.
    if (!(t > 0))
        return kScaleAnchors.front();
    if (t >= 1)
        return kScaleAnchors.back();
    // Six anchors make five segments. For t = 0.5, at is 2.5, so the colour lies halfway between
    // anchors 2 and 3; red goes from 53 to 109 and becomes 81. As t is below 1 here, i is at most
    // 4 and i + 1 stays inside the array.
    const double at = t * double(kScaleAnchors.size() - 1);
    const std::size_t i = std::size_t(at);
    const double f = at - double(i);
    const TColor a = kScaleAnchors[i], b = kScaleAnchors[i + 1];
    const auto mix = [f, a, b](int shift) {
        return int(std::lround(channel(a, shift) + f * (channel(b, shift) - channel(a, shift))));
    };
    return rgbColor(mix(0), mix(8), mix(16));
}

double scalePosition(TElementProperty property, double value, double low, double high)
{
    double t = 0;
    // On a logarithmic scale from 1 to 10000 the value 100 lands at 0.5, where the linear one
    // would give about 0.01. Bounds or values that have no logarithm fall back to the linear
    // formula, and a range without extent gives 0 rather than a division by zero.
    if (propertyInfo(property).logarithmic && low > 0 && value > 0)
        t = high > low ? (std::log(value) - std::log(low)) / (std::log(high) - std::log(low)) : 0;
    else
        t = high > low ? (value - low) / (high - low) : 0;
    return std::clamp(t, 0.0, 1.0);
}

TCellColoring CellColoring(const TTableColoring& coloring, int atomicNumber)
{
    TCellColoring cell;
    // With fill left unset, the cell keeps its category colour; the discovery branch relies on the
    // same and only sets faded.
    if (coloring.By == TColorBy::Category)
        return cell;
    const TElementProperties& properties = TElementProperties::builtIn();
    if (coloring.By == TColorBy::State) {
        const TMatterState state = StateAt(properties, atomicNumber, coloring.StateTemperature);
        cell.fill = stateColor(state);
        cell.hatched = state == TMatterState::Unknown;
        return cell;
    }
    if (coloring.By == TColorBy::Discovery) {
        cell.faded = !DiscoveredBy(properties, atomicNumber, coloring.DiscoveredUntil);
        return cell;
    }
    // The three choices without a property have returned by now, so the optional holds a value.
    const TElementProperty property = *colorByProperty(coloring.By);
    const TPropertyValue v = properties.value(atomicNumber, property);
    const auto range = properties.range(property);
    if (v.value && range) {
        cell.fill = scaleColor(scalePosition(property, *v.value, range->first, range->second));
        QString text = properties.formatValue(atomicNumber, property);
        // Marks estimated values in the cell's text only; their colour is computed like that of
        // the others.
        if (v.has(pnEstimated))
            text.prepend(kEstimatePrefix);
        cell.massLine = text;
    } else if (v.has(pnAntiquity)) {
        // Known before any dated discovery: the early end of the scale.
        cell.fill = scaleColor(0);
        cell.massLine = properties.formatValue(atomicNumber, property);
    } else {
        cell.fill = kNoValueColor;
        cell.hatched = true;
        // Set to an empty text, not left unset: the line then shows nothing, whereas an unset
        // massLine would leave the atomic mass standing in a cell coloured by something else.
        cell.massLine = QString();
    }
    return cell;
}

QString temperatureCaption(int kelvin)
{
    // QString::number writes a dot in every locale, so the replacement reliably yields the German
    // comma: 0 K becomes "-273,15".
    const QString celsius = QString::number(kelvin - kKelvinAtZeroCelsius, 'f', 2).replace(u'.', u',');
    return QStringLiteral("%1 K (%2 °C)").arg(kelvin).arg(celsius);
}

QString discoveryYearCaption(int year)
{
    return year <= kDiscoveryAntiquityYear ? QStringLiteral("Altertum") : QString::number(year);
}
