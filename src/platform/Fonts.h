#pragma once

#include <QString>

// Makes the Tahoma-compatible font that ships with the Wine fonts available to
// this process, when it is installed; fontconfig does not search its folder.
// Needs a running QGuiApplication. Safe to call more than once.
void registerApplicationFonts();

// @return the family the windows and the table use: "Tahoma" when available,
// otherwise the system's sans-serif family.
QString windowFontFamily();
