#pragma once

#include <QString>

#include <memory>

class QTranslator;

// @return the folder Qt's own translations are installed in.
QString qtTranslationsFolder();

// Loads Qt's German texts (the buttons of message boxes, the font and colour
// choosers) from "qtbase_de" in the folder and installs them into the
// application; the translator uninstalls itself when it is freed.
// @return the installed translator, or nullptr when the folder holds no
// such translation, in which case Qt's texts stay English.
std::unique_ptr<QTranslator> installQtTranslations(const QString& folder = qtTranslationsFolder());

// Loads the web engine's German texts ("qtwebengine_de") in the same way;
// they need no engine to be running.
// @return the installed translator, or nullptr when the folder holds none.
std::unique_ptr<QTranslator> installWebEngineTranslations(const QString& folder = qtTranslationsFolder());
