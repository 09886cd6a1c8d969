/*
 * Tells how much room the screen offers, from the primary screen or from a replacement, and
 * computes where a window fits. The computation takes the area as a value, so it needs no screen.
 */
#include "core/platform/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
class PrimaryScreenWorkArea final : public WorkArea {
public:
    QRect rect() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
};

// Not owned: it must stay alive until it is replaced.
WorkArea* g_area = nullptr;
}

QRect screenWorkArea()
{
    if (g_area)
        return g_area->rect();
    static PrimaryScreenWorkArea primary;
    return primary.rect();
}

void setWorkArea(WorkArea* area)
{
    g_area = area;
}

QRect fitIntoWorkArea(QSize client, const QMargins& frame, const QRect& area, QSize minimum)
{
    if (area.isEmpty())
        return QRect(QPoint(0, 0), client);
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = client.boundedTo(room).expandedTo(minimum);
    const QSize outer = size.grownBy(frame);
    QPoint topLeft = area.center() - QPoint(outer.width() / 2, outer.height() / 2);
    // What cannot be avoided stands out at the right and bottom, where the
    // title bar and the toolbar stay reachable.
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - outer.width())));
    // bottom() is the last row inside, hence the + 1. The outer max wins: 1200 rows in an area of
    // 0 to 999 give -200, then 0.
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - outer.height())));
    return QRect(topLeft + QPoint(frame.left(), frame.top()), size);
}
