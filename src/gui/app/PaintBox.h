#pragma once

#include "core/platform/ImageCanvas.h"

#include <QRegion>
#include <QWidget>

class QTimer;

// A paint box whose picture is a persistent image: whatever is painted into
// its canvas stays there, the paint event only brings the image up to date
// (through the paint signal) and shows it. Painting done outside paint events
// repaints just the area it changed.
class TPaintBox final : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    ImageCanvas& canvas() { return m_canvas; }
    // Gives the canvas the paint box's size and the screen's device pixel
    // ratio, cleared to the colour, unless it has both already.
    // @return true when the canvas was replaced.
    bool fitCanvas(TColor fill);

signals:
    // Emitted inside each paint event before the image is shown.
    void paint();
    void mouseEnter();
    void mouseLeave();
    void mouseMove(Qt::KeyboardModifiers modifiers, int x, int y);
    // A left button pressed and released inside the paint box.
    void click();
    // Emitted after each completed paint event.
    void painted();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showPending();
    void paintAhead();
    // Has the paint handler bring the picture up to date.
    // @return the area it drew.
    QRect drawPicture();

    ImageCanvas m_canvas;
    // Changes made outside paint events that are not shown yet.
    QRegion m_pending;
    // The area last added to it.
    QRect m_lastPending;
    bool m_painting = false;
    bool m_paintedOnce = false;
    bool m_pressed = false;
    TColor m_fill = clBtnFace;
    // Gives back the memory of a larger picture once the box has kept a smaller size for a while.
    QTimer* tmrReleaseSpare;
};
