#pragma once

#include <QString>

class QPagedPaintDevice;
class QWidget;

// What printing needs of Qt Print Support, which only the output module
// (core/platform/OutputModule.h) links. A printer is handed around as the
// paged paint device it is.
struct TPrinterFunctions {
    // @return a new printer at high resolution, owned by the caller.
    QPagedPaintDevice* (*create)();
    // Names the document and its creator for the print system.
    void (*setDocument)(QPagedPaintDevice& printer, const QString& name, const QString& creator);
    // Shows the print dialog with that title, modal to parent.
    // @return whether the user confirmed it.
    bool (*execDialog)(QPagedPaintDevice& printer, QWidget* parent, const QString& title);
    // @return the printer's resolution in dots per inch.
    int (*resolution)(const QPagedPaintDevice& printer);
    // @return the file the printer writes to, or else the printer's name.
    QString (*outputName)(const QPagedPaintDevice& printer);
};

// The function the output module exports for them.
using TGetPrinterFunctions = const TPrinterFunctions* (*)();
inline constexpr char kPrinterFunctionsSymbol[] = "tabulonPrinterFunctions";
