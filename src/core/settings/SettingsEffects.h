#pragma once

#include "core/table/ElementGraphics.h"
#include "core/table/TableColoring.h"

class TPerodicTable;
class TTabulonSettings;

// The face the settings dialog shows when no font was chosen. It is the
// window face that the table's canvas already carries.
inline const QString kDialogFontFace = QStringLiteral("Tahoma");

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
