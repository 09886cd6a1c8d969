#include "platform/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {
const char* const kTahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};
bool g_registered = false;
QString g_family;
}

void registerApplicationFonts()
{
    if (g_registered || !QGuiApplication::instance())
        return;
    g_registered = true;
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
