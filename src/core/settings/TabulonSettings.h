#pragma once

#include "core/data/ElementStyle.h"
#include "core/platform/Types.h"
#include "core/table/SettingsTypes.h"
#include "core/table/TableColoring.h"

#include <QString>

#include <array>
#include <cstdint>

// The user's choices. They live for the run of the program and are kept
// between runs only while Persist is set (TSettingsStore).
class TTabulonSettings {
public:
    TTabulonSettings();

    // Index must lie in 0 to 9.
    TColor GetColor(int index) const { return Colors[std::size_t(index)]; }
    void SetColor(int index, TColor value) { Colors[std::size_t(index)] = value; }

    // The colours of the ten categories as the cells show them by default,
    // in the order of the colour page (TElementCategory).
    static const TCategoryColors& DefaultColors() { return DefaultCategoryColors(); }

    std::uint8_t GroupNames = 0;
    std::uint8_t ShowPeriods = 0;
    std::uint16_t Details = 0;
    QString FontName;
    std::int32_t FontSize = 0;
    std::uint8_t FontFit = 0;
    TCategoryColors Colors{};
    std::int32_t HintFormWidth = 220;
    std::int32_t HintFormHeight = 0;
    TColor HintFormColor = 0xFFFFEA;
    std::int32_t HintFormDelay = 0;
    std::uint8_t AutoUpdateOptions = 4;
    std::uint8_t InternalLinkOptions = 0;
    std::uint8_t BrowserLinkOptions = 0;
    bool WikipediaPrintView = false;
    // While set, nothing of the program touches the network.
    bool BlockInternet = false;
    // Keep the settings in the user's configuration file.
    bool Persist = false;
    // Which built-in element data the table shows (TDataEdition): 0 the
    // data of 2009, 1 the current edition.
    std::uint8_t DataEdition = 0;
    // The colour key above the transition metals.
    bool ShowLegend = true;
    // The data sheet's and the trend chart's window sizes when they last
    // closed (0: the size they start with), the keys of the sheet's hidden
    // columns, comma-separated (TSheetColumn::key), and the chart's property
    // (the key of TElementPropertyInfo).
    std::int32_t DataSheetWidth = 0;
    std::int32_t DataSheetHeight = 0;
    QString DataSheetHiddenColumns;
    std::int32_t TrendChartWidth = 0;
    std::int32_t TrendChartHeight = 0;
    QString TrendChartProperty = QStringLiteral("Electronegativity");
    // What the cells are coloured by (TColorBy), the temperature of the
    // state of matter in kelvin and the year of the discovery over time;
    // chosen in the main window.
    std::uint8_t ColorBy = 0;
    std::int32_t StateTemperature = kStateTemperatureDefault;
    std::int32_t DiscoveredUntil = discoveryToday();
};
