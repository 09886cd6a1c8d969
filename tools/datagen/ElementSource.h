#pragma once

#include "core/data/ChemicalElementData.h"

#include <QString>

#include <vector>

// Reads the readable source of the built-in element data: one block per
// element, "[N]" followed by the fifteen "Field: value" lines in stream order.
// In values "\n" is a line break (stored as CR LF) and "\\" a backslash.
// @throws std::runtime_error with the line number on any deviation.
std::vector<TChemicalElementData> readElementSource(const QString& path);
