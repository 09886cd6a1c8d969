#pragma once

#include <QRect>

// The screen's work area: the desktop without the task bar and other panels,
// in screen pixels.
class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual QRect rect() const = 0;
};

// @return the work area of the primary screen, or an empty rectangle when
// there is no screen.
QRect screenWorkArea();

// Replaces the work area, for tests; nullptr restores the real one.
void setWorkArea(WorkArea* area);
