#include "gui/app/TablePrinting.h"

#include "core/data/Errors.h"
#include "core/platform/Fonts.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TablePicture.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {
constexpr double kFooterPoints = 8.0;
// Between the table and the footer, in the footer's line heights.
constexpr double kFooterGap = 0.8;
}

void PreparePrinter(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QStringLiteral("Periodensystem"));
    printer.setCreator(QStringLiteral("Tabulon"));
}

void PrintTable(const TPerodicTable& shown, QPrinter& printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EWriteError(
            QStringLiteral("Der Drucker „%1“ lässt sich nicht starten.")
                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    // The painter's origin is the corner of the printable area inside the margins.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());

    QFont footerFont(windowFontFamily());
    footerFont.setPointSizeF(kFooterPoints);
    const QFontMetricsF footerMetrics(footerFont, &printer);
    const double footerHeight = footerMetrics.height();
    const QRectF area(page.left(), page.top(), page.width(), page.height() - footerHeight * (1 + kFooterGap));

    const QSize size = TablePictureSize(shown);
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    const QSizeF drawn(size.width() * scale, size.height() * scale);
    painter.save();
    painter.translate(area.left() + (area.width() - drawn.width()) / 2, area.top());
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(0, 0), size));
    PaintTablePicture(shown, painter);
    painter.restore();

    painter.setFont(footerFont);
    painter.setPen(Qt::black);
    const QRectF footer(page.left(), page.bottom() - footerHeight, page.width(), footerHeight);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     footerMetrics.elidedText(ColoringCaption(shown.Coloring()) + QStringLiteral(" · ")
                                                  + DataSourceLine(shown.Edition()),
                                              Qt::ElideRight, footer.width()));
    if (!painter.end())
        throw EWriteError(QStringLiteral("Der Druck ist fehlgeschlagen."));
}
