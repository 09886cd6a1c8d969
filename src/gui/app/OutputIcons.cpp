/*
 * Draws small toolbar pictures with plain painter calls instead of loading image files. Each paint
 * function places its shapes as fractions of the area it is given, so one drawing serves different
 * sizes. drawnIcon supplies the transparent pixmap, runs one of these functions on it and wraps
 * the result as an icon.
 */
#include "gui/app/OutputIcons.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {
const QColor kInk(0x30, 0x30, 0x30);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kAccent(0x1F, 0x5A, 0x96);
}

void paintDataSheetIcon(QPainter& p, const QRectF& area)
{
    // In an area of 100 by 100 the sheet is 76 wide and 64 high, so its header band and rows are
    // 16 each.
    const QRectF r = area.adjusted(area.width() * 0.12, area.height() * 0.18, -area.width() * 0.12,
                                   -area.height() * 0.18);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 4), kAccent);
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
    // Drawn last, so that the column line crosses the header band as well.
    p.drawLine(QPointF(r.left() + r.width() / 3, r.top()), QPointF(r.left() + r.width() / 3, r.bottom()));
}

void paintPrintIcon(QPainter& p, const QRectF& area)
{
    const double w = area.width(), h = area.height();
    const double x = area.left(), y = area.top();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    // The order makes the overlap: the body, starting at 0.38, covers the foot of this sheet,
    // which ends at 0.42, and the printed sheet then lies over the body.
    p.drawRect(QRectF(x + w * 0.3, y + h * 0.12, w * 0.4, h * 0.3));
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRoundedRect(QRectF(x + w * 0.12, y + h * 0.38, w * 0.76, h * 0.34), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + w * 0.3, y + h * 0.6, w * 0.4, h * 0.28));
    p.fillRect(QRectF(x + w * 0.72, y + h * 0.46, w * 0.08, h * 0.06), kAccent);
}

void paintSavePictureIcon(QPainter& p, const QRectF& area)
{
    const QRectF r = area.adjusted(area.width() * 0.14, area.height() * 0.14, -area.width() * 0.14,
                                   -area.height() * 0.14);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRect(r);
    // A mountain and a sun: a picture.
    QPolygonF hills;
    // The inset of 1 keeps the hills off the frame's line; drawPolygon closes the base from the
    // last point to the first.
    hills << QPointF(r.left() + 1, r.bottom() - 1) << QPointF(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45)
          << QPointF(r.left() + r.width() * 0.62, r.top() + r.height() * 0.7)
          << QPointF(r.left() + r.width() * 0.78, r.top() + r.height() * 0.55)
          << QPointF(r.right() - 1, r.bottom() - 1);
    // Without this the hills and the sun would get the frame's dark outline.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPolygon(hills);
    p.setBrush(QColor(0xE8, 0xA0, 0x20));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.28), r.width() * 0.1, r.width() * 0.1);
}

QIcon drawnIcon(void (*paint)(QPainter&, const QRectF&), int size, double pixelRatio)
{
    // Size 16 at ratio 1.5 gives 24 by 24 pixels, while the painter still works in 16 by 16 units.
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // A new pixmap's contents are undefined until filled.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, size, size));
    }
    return QIcon(pixmap);
}
