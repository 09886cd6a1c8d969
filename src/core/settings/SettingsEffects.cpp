/*
 * Translates the stored settings record into what the table takes, and back for the dialog.
 * ApplyTableSettings() builds the cell style and the colouring with the two functions above it and
 * hands them to the table; SettingsInForce() copies the record and overwrites the fields in which
 * the table or the hover timer may differ. Stored values that fit no choice are replaced on the
 * way, and the record passed in stays unchanged.
 */
#include "core/settings/SettingsEffects.h"

#include "core/platform/Fonts.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"

TCellStyle CellStyleFromSettings(const TTabulonSettings& settings, bool showNames, bool showMasses)
{
    TCellStyle style;
    style.Details = settings.Details & kAllCellDetails;
    // The dialog's own face is what the canvas draws in already; naming it
    // would only make a difference where that face is not installed.
    style.FontName = settings.FontName == kWindowFontFace ? QString() : settings.FontName;
    style.FontSize = settings.FontSize > 0 ? settings.FontSize : 0;
    style.FontFit = fontFitOf(settings.FontFit).value_or(TFontFit::ShrinkThenHide);
    style.Colors = settings.Colors;
    style.ShowNames = showNames;
    style.ShowMasses = showMasses;
    return style;
}

TTableColoring ColoringFromSettings(const TTabulonSettings& settings)
{
    TTableColoring coloring;
    // Each value is checked by itself: one out of range keeps its field's default and leaves the
    // other two in effect.
    if (settings.ColorBy < kColorByCount)
        coloring.By = TColorBy(settings.ColorBy);
    if (settings.StateTemperature >= kStateTemperatureMin && settings.StateTemperature <= kStateTemperatureMax)
        coloring.StateTemperature = settings.StateTemperature;
    if (settings.DiscoveredUntil >= kDiscoveryAntiquityYear && settings.DiscoveredUntil <= kDiscoveryYearMax)
        coloring.DiscoveredUntil = settings.DiscoveredUntil;
    return coloring;
}

void ApplyTableSettings(TPerodicTable& table, const TTabulonSettings& settings)
{
    const std::uint8_t groupNames = settings.GroupNames;
    // Switching by click is a mode, not a style, so the table keeps the captions it has.
    if (groupNames != table.GroupCaptionStyle && groupNames != kGroupNamesToggleByClick)
        table.GroupCaptionStyle = groupNames;
    table.SetPeriodCaptions(periodCaptionsOf(settings.ShowPeriods).value_or(TPeriodCaptions::None));
    const TCellStyle& current = table.CellStyle();
    // The switches come from the table, since the function's default arguments would turn both on
    // again.
    const TCellStyle style = CellStyleFromSettings(settings, current.ShowNames, current.ShowMasses);
    if (!(style == current))
        table.SetCellStyle(style);
    table.SetLegend(settings.ShowLegend, style.Colors);
    table.SetColoring(ColoringFromSettings(settings));
}

TTabulonSettings SettingsInForce(const TTabulonSettings& settings, const TPerodicTable& table, int hoverTick)
{
    TTabulonSettings shown = settings;
    // A style outside the four draws no captions.
    if (settings.GroupNames != kGroupNamesToggleByClick)
        shown.GroupNames = storedValue(groupCaptionStyleOf(table.GroupCaptionStyle).value_or(TGroupCaptionStyle::None));
    shown.ShowPeriods = storedValue(table.PeriodCaptions());
    shown.HintFormDelay = hoverTick;
    return shown;
}
