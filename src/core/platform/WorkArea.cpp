#include "core/platform/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
class PrimaryScreenWorkArea final : public WorkArea {
public:
    QRect rect() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    }
};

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
