#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// The numeric properties of the elements that the table can colour by and the
// popup lists, in their order there.
enum class TElementProperty : std::uint8_t {
    Electronegativity,
    IonizationEnergy,
    ElectronAffinity,
    Density,
    CovalentRadius,
    VanDerWaalsRadius,
    MeltingPoint,
    BoilingPoint,
    AtomicMass,
    DiscoveryYear
};
inline constexpr int kElementPropertyCount = 10;
inline constexpr int kPropertyElementCount = 118;

// What a value says beyond its number; several may hold at once.
enum TPropertyNote : std::uint8_t {
    pnNone = 0,
    pnEstimated = 1,           // an estimate or a prediction, not a measurement
    pnSublimes = 2,            // boiling point: the sublimation point at normal pressure
    pnUnderPressure = 4,       // melting point: only under pressure
    pnGasAtStandard = 8,       // density: the gas at 0 °C and 101,325 kPa
    pnMassNumber = 16,         // atomic mass: the longest-lived isotope's mass number
    pnAntiquity = 32,          // discovery year: known since antiquity, no number
};

struct TElementPropertyInfo {
    TElementProperty property;
    const char* key;    // the name the settings and the data tool use
    QString name;       // German, as the choice box and the popup show it
    QString unit;       // German symbol, empty for a pure number
    bool logarithmic;   // the colouring scale is logarithmic
};

// @return the description of the property.
const TElementPropertyInfo& propertyInfo(TElementProperty property);
// @return all properties in their order.
std::span<const TElementPropertyInfo> allPropertyInfos();
// @return the property whose key is given (exact spelling), or nothing.
std::optional<TElementProperty> propertyFromKey(QStringView key);

struct TPropertyValue {
    std::optional<double> value;
    std::uint8_t notes = pnNone;
    std::uint8_t decimals = 0;  // as the source gives it

    bool has(TPropertyNote note) const { return (notes & note) != 0; }
    bool operator==(const TPropertyValue&) const = default;
};

// The property table of all elements. The built-in one is read from the
// resource "ElementProperties" the first time it is asked for.
class TElementProperties {
public:
    TElementProperties();

    // @return the value; an empty one for an atomic number outside 1 to 118.
    TPropertyValue value(int atomicNumber, TElementProperty property) const;
    void setValue(int atomicNumber, TElementProperty property, const TPropertyValue& value);

    // @return the smallest and largest known value, or nothing if none is known.
    std::optional<std::pair<double, double>> range(TElementProperty property) const;

    // @return the value in German notation with its unit ("2,20", "1312,0 kJ/mol",
    // "54,36 K"), "keine Angabe" when unknown, "Altertum" for a discovery in antiquity.
    QString formatValue(int atomicNumber, TElementProperty property) const;
    // @return the value's notes in German ("geschätzt", "sublimiert", ...), joined
    // by commas, or an empty text.
    QString formatNotes(int atomicNumber, TElementProperty property) const;
    // @return the value followed by its notes in brackets, if it has any
    // ("0,0001785 g/cm³ (Gas bei 0 °C und 101,325 kPa)").
    QString formatValueWithNotes(int atomicNumber, TElementProperty property) const;

    // Reads the readable source (resources/properties.txt).
    // @throws ETabulonError with the line and the fault if the text is malformed.
    static TElementProperties parseSource(const QByteArray& text);

    // The built-in binary form.
    QByteArray toBinary() const;
    // @throws EReadError if the bytes are no complete, valid table.
    static TElementProperties fromBinary(const QByteArray& bytes);

    // @return the built-in table, read on first use; all unknown (and one
    // warning on stderr) if the resource is missing or damaged.
    static const TElementProperties& builtIn();
    // @return whether builtIn() has read the resource yet.
    static bool builtInLoaded();

    bool operator==(const TElementProperties&) const = default;

private:
    std::array<std::array<TPropertyValue, kElementPropertyCount>, kPropertyElementCount> m_values;
};

inline const QString kElementPropertiesResource = QStringLiteral("ElementProperties");
inline const QString kNoValueText = QStringLiteral("keine Angabe");
