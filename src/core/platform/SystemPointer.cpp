/*
 * Gives access to the mouse pointer through a replaceable object, QCursor by default. A
 * replacement is not owned and must outlive its use.
 */
#include "core/platform/SystemPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
class CursorPointer final : public SystemPointer {
public:
    QPoint pos() const override { return QCursor::pos(); }
    void setPos(const QPoint& position) override { QCursor::setPos(position); }
    // The prefix also matches variants of the platform name, such as "wayland-egl".
    bool canWarp() const override { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }
};

SystemPointer* g_pointer = nullptr;
}

SystemPointer& systemPointer()
{
    if (g_pointer)
        return *g_pointer;
    static CursorPointer cursor;
    return cursor;
}

void setSystemPointer(SystemPointer* pointer)
{
    g_pointer = pointer;
}
