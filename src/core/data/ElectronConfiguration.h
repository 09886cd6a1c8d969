#pragma once

#include <QString>

// @return the electron configuration as the popup shows it: occupation numbers
// as superscripts and a thin space between the noble-gas core and the
// subshells ("[Ar] 3d6 4s2" gives "[Ar] 3d⁶ 4s²" with thin spaces). A text
// that is not a plain configuration comes back unchanged, so nothing stored
// is ever lost in display.
QString DisplayElectronConfiguration(const QString& stored);
