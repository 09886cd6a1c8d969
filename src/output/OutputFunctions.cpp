#include "core/platform/OutputModule.h"
#include "gui/app/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRect>
#include <QSvgGenerator>

#include <type_traits>

namespace {
// A paged device that is no printer (a PDF writer) has no print system behind it.
QPrinter* printerOf(QPagedPaintDevice& device)
{
    return dynamic_cast<QPrinter*>(&device);
}

const QPrinter* printerOf(const QPagedPaintDevice& device)
{
    return dynamic_cast<const QPrinter*>(&device);
}

QPagedPaintDevice* createPrinter()
{
    return new QPrinter(QPrinter::HighResolution);
}

void setDocument(QPagedPaintDevice& device, const QString& name, const QString& creator)
{
    if (QPrinter* printer = printerOf(device)) {
        printer->setDocName(name);
        printer->setCreator(creator);
    }
}

bool execDialog(QPagedPaintDevice& device, QWidget* parent, const QString& title)
{
    QPrinter* printer = printerOf(device);
    if (!printer)
        return false;
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

int resolution(const QPagedPaintDevice& device)
{
    const QPrinter* printer = printerOf(device);
    return printer ? printer->resolution() : device.logicalDpiX();
}

QString outputName(const QPagedPaintDevice& device)
{
    const QPrinter* printer = printerOf(device);
    if (!printer)
        return {};
    return printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
}

const TPrinterFunctions kPrinterFunctions = {createPrinter, setDocument, execDialog, resolution, outputName};
}

extern "C" Q_DECL_EXPORT QPaintDevice* tabulonCreateSvgDevice(QIODevice* file, QSize size, int dotsPerInch,
                                                              const QString& title, const QString& description)
{
    auto* svg = new QSvgGenerator();
    svg->setOutputDevice(file);
    svg->setResolution(dotsPerInch);
    svg->setSize(size);
    svg->setViewBox(QRect(QPoint(0, 0), size));
    svg->setTitle(title);
    svg->setDescription(description);
    return svg;
}

extern "C" Q_DECL_EXPORT const TPrinterFunctions* tabulonPrinterFunctions()
{
    return &kPrinterFunctions;
}

// The types the program casts the exports to.
static_assert(std::is_same_v<decltype(&tabulonCreateSvgDevice), TCreateSvgDevice>);
static_assert(std::is_same_v<decltype(&tabulonPrinterFunctions), TGetPrinterFunctions>);
