#pragma once

#include <QFont>
#include <QString>

// Starts reading the system's font configuration on a thread of its own, so
// that it goes on while the application connects to the display. It is the
// longest single step before the first window, and the font database needs
// it before anything can be drawn. registerApplicationFonts waits for it.
void startReadingFontConfiguration();

// Makes the Tahoma-compatible font that ships with the Wine fonts available to
// this process, when it is installed; fontconfig does not search its folder.
// Needs a running QGuiApplication. Safe to call more than once.
void registerApplicationFonts();

// The windows' face as the program names it, where a setting or a dialog
// shows the face in force, and the windows' size in points.
inline const QString kWindowFontFace = QStringLiteral("Tahoma");
inline constexpr int kWindowFontPoints = 8;

// @return the family the windows and the table use: kWindowFontFace when
// available, otherwise the system's sans-serif family.
QString windowFontFamily();
// @return the font of every window: windowFontFamily() at kWindowFontPoints.
QFont windowFont();
