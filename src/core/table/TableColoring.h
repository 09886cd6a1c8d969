#pragma once

#include "core/data/ElementProperties.h"
#include "core/platform/Types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// What the cells are coloured by: the categories, one of the properties on a
// sequential scale, the state of matter at a temperature, or the elements
// known in a year (in their category colours, the others faded).
enum class TColorBy : std::uint8_t {
    Category,
    Electronegativity,
    IonizationEnergy,
    ElectronAffinity,
    Density,
    CovalentRadius,
    VanDerWaalsRadius,
    MeltingPoint,
    BoilingPoint,
    AtomicMass,
    DiscoveryYear,
    State,
    Discovery,
};
inline constexpr int kColorByCount = 13;

// @return the name the settings keep ("Category", "Density", "State", ...).
QString colorByKey(TColorBy by);
// @return the choice that a kept name stands for (exact spelling), or nothing.
std::optional<TColorBy> colorByOfKey(QStringView key);
// @return the choice box's German text ("Elementkategorie", "Dichte",
// "Aggregatzustand bei …", "Entdeckung bis …").
QString colorByCaption(TColorBy by);
// @return the property a choice colours by, or nothing for the other choices.
std::optional<TElementProperty> colorByProperty(TColorBy by);

inline constexpr int kStateTemperatureMin = 0;
inline constexpr int kStateTemperatureMax = 6000;
inline constexpr int kStateTemperatureDefault = 298;
// The discovery slider starts in antiquity: no element has a year before
// this one, so the first position shows only the elements known since then.
inline constexpr int kDiscoveryAntiquityYear = 1600;
inline constexpr int kDiscoveryYearMax = 9999;
// @return this year, the slider's last position and the default.
int discoveryToday();

struct TTableColoring {
    TColorBy By = TColorBy::Category;
    int StateTemperature = kStateTemperatureDefault;  // kelvin
    int DiscoveredUntil = discoveryToday();           // a year
    friend bool operator==(const TTableColoring&, const TTableColoring&) = default;
};

enum class TMatterState : std::uint8_t { Solid, Liquid, Gas, Unknown };

// @return the element's state at the temperature (kelvin) and normal
// pressure, from its melting and boiling points; Unknown where they do not
// decide it.
TMatterState StateAt(const TElementProperties& properties, int atomicNumber, double kelvin);
// @return the German word for the state ("fest", "flüssig", "gasförmig", "unbekannt").
QString stateCaption(TMatterState state);
TColor stateColor(TMatterState state);

// @return true when the element was known in the year: known since
// antiquity, or discovered that year or before.
bool DiscoveredBy(const TElementProperties& properties, int atomicNumber, int year);

// The sequential scale: the light half of the viridis map, perceptually
// uniform, readable for the common colour vision deficiencies, and light
// enough everywhere for black text.
// @return the colour at position t, 0 the low end, 1 the high end (clamped).
TColor scaleColor(double t);
// @return where the value lies on the property's scale over the range, 0 to
// 1; logarithmic for the properties whose values span more than two decades.
double scalePosition(TElementProperty property, double value, double low, double high);

// The colour of a cell without a value, which is hatched as well.
inline constexpr TColor kNoValueColor = rgbColor(0xD9, 0xD9, 0xD9);
inline constexpr TColor kNoValueHatchColor = rgbColor(0x8C, 0x8C, 0x8C);

// How one cell is drawn under a colouring.
struct TCellColoring {
    std::optional<TColor> fill;        // none: the category colour
    bool hatched = false;              // no value: grey with a hatch
    bool faded = false;                // not yet discovered
    std::optional<QString> massLine;   // the value shown in place of the mass
};

// @return how element N is drawn under the colouring. Reads the property
// table only for the choices that need it.
TCellColoring CellColoring(const TTableColoring& coloring, int atomicNumber);

// @return the temperature in German notation: "298 K (24,85 °C)".
QString temperatureCaption(int kelvin);
// @return the year as the discovery slider shows it: "Altertum" at its first
// position, otherwise the year.
QString discoveryYearCaption(int year);
