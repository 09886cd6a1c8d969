#pragma once

#include <QPoint>

// The position of the system's mouse pointer in screen pixels.
class SystemPointer {
public:
    virtual ~SystemPointer() = default;
    virtual QPoint pos() const = 0;
    // Moves the pointer; the window system reports the move like a real one.
    virtual void setPos(const QPoint& position) = 0;
    // @return whether setPos can move the pointer here; some window systems
    // (Wayland) leave the pointer to the user alone.
    virtual bool canWarp() const = 0;
};

// @return the pointer in use: the real one unless a test replaced it.
SystemPointer& systemPointer();

// Replaces the pointer, for tests; nullptr restores the real one.
void setSystemPointer(SystemPointer* pointer);
