#pragma once

#include <QString>

// Folders the build tells the tests about.
inline QString fixturesDir() { return QStringLiteral(TABULON_FIXTURES_DIR); }
inline QString sourceDir() { return QStringLiteral(TABULON_SOURCE_DIR); }
inline QString binDir() { return QStringLiteral(TABULON_BIN_DIR); }
