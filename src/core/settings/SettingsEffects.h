#pragma once

#include "core/table/ElementGraphics.h"
#include "core/table/TableColoring.h"

class TPerodicTable;
class TTabulonSettings;

// The hover timer's tick while the pointer is over the table and no delay
// has been confirmed.
inline constexpr int kStandardHoverTick = 150;

// @return the cell style the settings ask for, with the toolbar's switches
// for names and masses as given.
TCellStyle CellStyleFromSettings(const TTabulonSettings& settings, bool showNames = true, bool showMasses = true);

// @return the colouring the settings ask for; values out of range fall back
// to the defaults.
TTableColoring ColoringFromSettings(const TTabulonSettings& settings);

// Takes the table's part of the settings into effect: the group captions
// (unless they switch by click), the period and shell captions, the cell
// style and the colouring; the toolbar's switches in the table's style stay as they are.
// Nothing is repainted.
void ApplyTableSettings(TPerodicTable& table, const TTabulonSettings& settings);

// @return the record as the settings dialog is to show it: the record with
// the group captions, the period and shell captions and the hover tick that
// are in force, which differ from a record no dialog has confirmed yet.
// Group captions that switch by click stay so.
TTabulonSettings SettingsInForce(const TTabulonSettings& settings, const TPerodicTable& table, int hoverTick);
