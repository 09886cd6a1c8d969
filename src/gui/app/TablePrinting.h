#pragma once

#include <QString>

class QPrinter;
class TPerodicTable;

// Prints the table as it is shown on one page of the printer: scaled into the
// page's margins with its proportions kept, as shapes and texts, and with a
// footer that names the edition of the element data and its source.
// @throws ETabulonError when the table cannot be drawn or the printer cannot
// be started (the message names the printer's output).
void PrintTable(const TPerodicTable& shown, QPrinter& printer);

// Sets the printer up as printing starts: A4 in landscape, named after the table.
void PreparePrinter(QPrinter& printer);
