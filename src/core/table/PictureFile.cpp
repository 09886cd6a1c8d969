/*
 * Renders the caller's painting as PNG, SVG or PDF into a memory buffer and then hands the
 * finished bytes to writeFileSafely. The callback draws in 96 dpi pixels; each format's branch
 * prepares its device and, for PNG and PDF, a scale, so one callback serves all three. Failures
 * are thrown with German texts that carry the bare file name, and those raised before the last
 * step leave the target path untouched.
 */
#include "core/table/PictureFile.h"

#include "core/data/Errors.h"
#include "core/platform/OutputModule.h"
#include "core/platform/SafeFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace {
// 96 / 0.0254 gives 3779.5; QImage takes whole dots per metre, hence the rounding.
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
constexpr int kCanvasDpi = 96;
constexpr int kPdfDpi = 1200;
constexpr double kPointsPerInch = 72.0;

QString displayName(const QString& path)
{
    return QFileInfo(path).fileName();
}
}

std::optional<TPictureFormat> PictureFormatOf(const QString& path)
{
    // Only the part after the last dot counts: "a.svg.PNG" is a PNG, and a name without a dot ends
    // at nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"png")
        return TPictureFormat::Png;
    if (suffix == u"svg")
        return TPictureFormat::Svg;
    if (suffix == u"pdf")
        return TPictureFormat::Pdf;
    return std::nullopt;
}

void WritePicture(const QString& path, TPictureFormat format, QSize size, int pngWidth, const QString& title,
                  const PicturePainter& paint)
{
    // A width or height of zero or less counts as empty, so the division by the width below cannot
    // meet a zero.
    if (size.isEmpty())
        throw EWriteError(QStringLiteral("Das Bild „%1“ hat keine Größe.").arg(displayName(path)));
    // Drawn into memory first: the file is put in place only once it is whole.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    bool painted = false;
    switch (format) {
    case TPictureFormat::Png: {
        // A 1000 x 600 picture with pngWidth 2000 gets scale 2 and 2000 x 1200 pixels. The height
        // is kept at 1 or more, since a very flat picture could round to 0 and give a null image.
        const int width = qBound(1, pngWidth, kMaxPngWidth);
        const double scale = double(width) / size.width();
        QImage image(width, qMax(1, qRound(size.height() * scale)), QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.scale(scale, scale);
            paint(painter);
        }
        painted = image.save(&file, "PNG");
        break;
    }
    case TPictureFormat::Svg: {
        QString why;
        const auto createSvg = reinterpret_cast<TCreateSvgDevice>(OutputModuleFunction(kCreateSvgDeviceSymbol, &why));
        if (!createSvg)
            throw EWriteError(
                QStringLiteral("Das Bild „%1“ kann nicht als SVG geschrieben werden: %2").arg(displayName(path), why));
        // Declared before the painter, so that the device outlives it even when paint throws.
        const std::unique_ptr<QPaintDevice> svg(createSvg(&file, size, kCanvasDpi, title, QStringLiteral("Tabulon")));
        QPainter painter;
        painted = painter.begin(svg.get());
        if (painted) {
            paint(painter);
            painted = painter.end();
        }
        break;
    }
    case TPictureFormat::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Tabulon"));
        pdf.setResolution(kPdfDpi);
        // 960 pixels become 720 points. Drawing is then scaled by 1200 / 96 = 12.5, so a canvas
        // pixel keeps its size on the page.
        const QSizeF points(size.width() * kPointsPerInch / kCanvasDpi, size.height() * kPointsPerInch / kCanvasDpi);
        pdf.setPageSize(QPageSize(points, QPageSize::Point, title, QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        painted = painter.begin(&pdf);
        if (painted) {
            const double scale = double(kPdfDpi) / kCanvasDpi;
            painter.scale(scale, scale);
            paint(painter);
            painted = painter.end();
        }
        break;
    }
    }
    if (!painted)
        throw EWriteError(QStringLiteral("Das Bild „%1“ lässt sich nicht zeichnen.").arg(displayName(path)));
    QString why;
    switch (writeFileSafely(path, file.data(), &why)) {
    case TSafeWrite::Written:
        return;
    case TSafeWrite::NotCreated:
        throw EFOpenError(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: %2").arg(displayName(path), why));
    case TSafeWrite::NotWritten:
        // Leaves the switch for the throw below it.
        break;
    }
    throw EWriteError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(displayName(path), why));
}
