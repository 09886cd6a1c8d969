/*
 * Picks the windows' font, preferring Tahoma files from the Wine folder over the system's font. A
 * thread can load fontconfig ahead; registration joins it, then adds the files and keeps the first
 * family name found for later calls. The shared state has no lock, so these functions belong on
 * one thread.
 */
#include "core/platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {
const char* const kTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};
bool g_registered = false;
QString g_family;

// fontconfig is thread-safe and keeps the configuration it read for the whole
// process, so the font database finds it ready.
struct ConfigurationReader {
    std::thread thread;
    void wait()
    {
        if (thread.joinable())
            thread.join();
    }
    // Destroying a std::thread that is still joinable would terminate the program.
    ~ConfigurationReader() { wait(); }
};
ConfigurationReader g_configurationReader;
}

void startReadingFontConfiguration()
{
    if (!g_registered && !g_configurationReader.thread.joinable())
        g_configurationReader.thread = std::thread([] { FcInit(); });
}

void registerApplicationFonts()
{
    // Without an application the flag stays false, so a later call can still register.
    if (g_registered || !QGuiApplication::instance())
        return;
    // Set before the files are tried, so absent files are not looked for again.
    g_registered = true;
    g_configurationReader.wait();
    for (const char* path : kTahomaFiles) {
        if (!QFile::exists(QString::fromLatin1(path)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id >= 0 && g_family.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            g_family = QFontDatabase::applicationFontFamilies(id).first();
    }
}

QString windowFontFamily()
{
    registerApplicationFonts();
    if (!g_family.isEmpty())
        return g_family;
    if (QGuiApplication::instance())
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return QStringLiteral("Sans Serif");
}

QFont windowFont()
{
    return QFont(windowFontFamily(), kWindowFontPoints);
}
