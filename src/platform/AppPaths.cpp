#include "platform/AppPaths.h"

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

void setExecutableDirOverride(const QString& folder)
{
    g_override = folder;
}
