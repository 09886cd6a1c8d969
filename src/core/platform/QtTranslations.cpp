/*
 * Loads a German Qt catalogue by name and installs it into the application; the caller owns the
 * result and must keep it as long as the texts are wanted.
 */
#include "core/platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

namespace {
std::unique_ptr<QTranslator> installTranslation(const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // On either failure the translator is freed on return, so nullptr leaves nothing installed.
    if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}
}

std::unique_ptr<QTranslator> installQtTranslations(const QString& folder)
{
    return installTranslation(QStringLiteral("qtbase_de"), folder);
}

std::unique_ptr<QTranslator> installWebEngineTranslations(const QString& folder)
{
    return installTranslation(QStringLiteral("qtwebengine_de"), folder);
}
