#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;
class TPerodicTable;
struct TPrinterFunctions;

// Prints the table as it is shown on one page of the printer (a QPrinter):
// scaled into the page's margins with its proportions kept, as shapes and
// texts, and with a footer that names the edition of the element data and
// its source.
// @throws ETabulonError when the table cannot be drawn, the printer cannot
// be started (the message names the printer's output) or printing is not
// available (the output module is missing).
void PrintTable(const TPerodicTable& shown, QPagedPaintDevice& printer);

// Sets the printer up as printing starts: A4 in landscape, named after the table.
// @throws ETabulonError when printing is not available.
void PreparePrinter(QPagedPaintDevice& printer);

// @return what printing needs of the print system, loading the output module
// on the first call.
// @throws ETabulonError when the module cannot be loaded.
const TPrinterFunctions& PrinterFunctions();
