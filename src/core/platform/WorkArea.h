#pragma once

#include <QMargins>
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

// @return where a window with the frame around its client area goes so that
// all of it lies in the work area: the client size shrunk to what the area
// leaves (never below the minimum), centred, and moved onto the area where it
// would reach past its left or top edge. The result is the client area.
QRect fitIntoWorkArea(QSize client, const QMargins& frame, const QRect& area, QSize minimum = QSize());
