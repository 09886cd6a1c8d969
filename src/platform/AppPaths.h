#pragma once

#include <QString>

// @return the folder of the running executable, without a trailing slash.
QString executableDir();

// @return executableDir() joined with a file name inside it.
QString pathBesideExecutable(const QString& fileName);

// Makes executableDir() answer the given folder, for tests; an empty text restores it.
void setExecutableDirOverride(const QString& folder);
