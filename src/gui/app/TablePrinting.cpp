/*
 * Draws the table and a footer line on one page of a printer. The print functions come from the
 * output module through PrinterFunctions(), which the other two functions call first, so a missing
 * module shows before anything is drawn. PrintTable() reserves the footer's height, scales the
 * picture into the rest, and then writes the footer in unscaled page units.
 */
#include "gui/app/TablePrinting.h"

#include "core/data/Errors.h"
#include "core/platform/Fonts.h"
#include "core/platform/OutputModule.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TablePicture.h"
#include "gui/app/PrintModule.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double kFooterPoints = 8.0;
// Between the table and the footer, in the footer's line heights.
constexpr double kFooterGap = 0.8;
}

const TPrinterFunctions& PrinterFunctions()
{
    QString why;
    // The cast relies on the module exporting this symbol with exactly the TGetPrinterFunctions
    // signature.
    const auto get = reinterpret_cast<TGetPrinterFunctions>(OutputModuleFunction(kPrinterFunctionsSymbol, &why));
    if (!get)
        throw ETabulonError(QStringLiteral("Drucken ist nicht möglich: %1").arg(why));
    return *get();
}

void PreparePrinter(QPagedPaintDevice& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    PrinterFunctions().setDocument(printer, QStringLiteral("Periodensystem"), QStringLiteral("Tabulon"));
}

void PrintTable(const TPerodicTable& shown, QPagedPaintDevice& printer)
{
    const TPrinterFunctions& printers = PrinterFunctions();
    QPainter painter;
    if (!painter.begin(&printer))
        throw EWriteError(
            QStringLiteral("Der Drucker „%1“ lässt sich nicht starten.").arg(printers.outputName(printer)));
    // The painter's origin is the corner of the printable area inside the margins.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printers.resolution(printer)).size());

    QFont footerFont(windowFontFamily());
    footerFont.setPointSizeF(kFooterPoints);
    // Measured for the printer, so the heights and widths are in its dots and not the screen's.
    const QFontMetricsF footerMetrics(footerFont, &printer);
    const double footerHeight = footerMetrics.height();
    const QRectF area(page.left(), page.top(), page.width(), page.height() - footerHeight * (1 + kFooterGap));

    const QSize size = TablePictureSize(shown);
    // The smaller ratio lets both sides fit. An area of 6000 by 4000 and a picture of 1000 by 800
    // give 6 and 5, so 5 is used: 5000 by 4000 is drawn, moved 500 to the right to centre it.
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    const QSizeF drawn(size.width() * scale, size.height() * scale);
    painter.save();
    // Moved before scaling, so the offset counts in printer dots.
    painter.translate(area.left() + (area.width() - drawn.width()) / 2, area.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    PaintTablePicture(shown, painter);
    // Drops the offset, scale and clip, which would otherwise distort or cut off the footer.
    painter.restore();

    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    const QRectF footer(page.left(), page.bottom() - footerHeight, page.width(), footerHeight);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     footerMetrics.elidedText(ColoringCaption(shown.Coloring()) + QStringLiteral(" · ")
                                                  + DataSourceLine(shown.Edition()),
                                              Qt::ElideRight, footer.width()));
    // Ending explicitly reports a failure; the painter's destructor would end the page silently.
    if (!painter.end())
        throw EWriteError(QStringLiteral("Der Druck ist fehlgeschlagen."));
}
