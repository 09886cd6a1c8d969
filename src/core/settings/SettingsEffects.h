#pragma once

#include "core/table/ElementGraphics.h"

class TPerodicTable;
class TTabulonSettings;

// @return the cell style the settings ask for, with the toolbar's switches
// for names and masses as given.
TCellStyle CellStyleFromSettings(const TTabulonSettings& settings, bool showNames = true, bool showMasses = true);

// Takes the table's part of the settings into effect: the group captions
// (unless they switch by click), the period and shell captions and the cell
// style; the toolbar's switches in the table's style stay as they are.
// Nothing is repainted.
void ApplyTableSettings(TPerodicTable& table, const TTabulonSettings& settings);
