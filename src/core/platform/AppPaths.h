#pragma once

#include <QString>
#include <QStringList>

// @return the folder of the running executable, without a trailing slash.
QString executableDir();

// @return executableDir() joined with a file name inside it.
QString pathBesideExecutable(const QString& fileName);

// @return the folders the program's own files are looked for in, first
// match wins: the executable's folder (a build tree), then the installed
// data folder and the installed module folder, both found relative to the
// executable, so that any installation prefix works without configuration.
QStringList programFileFolders();

// @return the path of the first regular file of that name in
// programFileFolders(), or pathBesideExecutable(fileName) when none has one.
QString findProgramFile(const QString& fileName);

// Makes executableDir() answer the given folder, for tests; an empty text restores it.
void setExecutableDirOverride(const QString& folder);
