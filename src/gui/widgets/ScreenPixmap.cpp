#include "gui/widgets/ScreenPixmap.h"

#include <QImage>
#include <QWidget>

QPixmap pixmapForScreen(const QImage& image, const QWidget* widget)
{
    const qreal ratio = widget ? widget->devicePixelRatioF() : 1.0;
    if (ratio == 1.0 || image.isNull())
        return QPixmap::fromImage(image);
    QPixmap pixmap = QPixmap::fromImage(image.scaled((QSizeF(image.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                                     Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
