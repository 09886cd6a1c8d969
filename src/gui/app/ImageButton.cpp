/*
 * Passes a Qt button's painting to a drawing function and its pointer events on as signals, by
 * which the main window resizes the button under the mouse.
 */
#include "gui/app/ImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

TImageButton::TImageButton(Picture picture, QWidget* parent) : QAbstractButton(parent), m_picture(std::move(picture))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A mouse click leaves the focus alone, so the main window's imgCancelSearchClick can still
    // tell whether the search box had it.
    setFocusPolicy(Qt::TabFocus);
}

void TImageButton::paintEvent(QPaintEvent*)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus frame uses the same painter, so the picture must leave its transform as it found
    // it.
    m_picture(painter, QRectF(rect()));
    if (!hasFocus())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void TImageButton::keyPressEvent(QKeyEvent* event)
{
    // A click at the key press, as the toolbar's link does, rather than the
    // button's own press and release on the space bar.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, which plain therefore ignores; Ctrl+Enter
    // goes to the base class.
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TImageButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit mouseEnter();
}

void TImageButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseLeave();
}

void TImageButton::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button());
    QAbstractButton::mousePressEvent(event);
}

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Ahead of the base class, whose release can emit clicked: the settings button's handler runs
    // a modal dialog, and the button would stay shrunk until that closed.
    emit mouseUp(event->button());
    QAbstractButton::mouseReleaseEvent(event);
}
