/*
 * Derives its paths from executableDir(), so an override moves the search folders along with it.
 */
#include "core/platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_override;
}

QString executableDir()
{
    if (!g_override.isEmpty())
        return g_override;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object the kernel still knows where we came from.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

QString pathBesideExecutable(const QString& fileName)
{
    return QDir(executableDir()).filePath(fileName);
}

QStringList programFileFolders()
{
    const QDir dir(executableDir());
    // cleanPath works on the text alone, so a folder listed here need not exist.
    return {dir.path(), QDir::cleanPath(dir.filePath(QStringLiteral(TABULON_DATA_DIR_FROM_BIN))),
            QDir::cleanPath(dir.filePath(QStringLiteral(TABULON_MODULE_DIR_FROM_BIN)))};
}

QString findProgramFile(const QString& fileName)
{
    for (const QString& folder : programFileFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    // Nothing was found, so this path may name no file; callers must still handle a failed open.
    return pathBesideExecutable(fileName);
}

void setExecutableDirOverride(const QString& folder)
{
    g_override = folder;
}
