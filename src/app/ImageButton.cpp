#include "app/ImageButton.h"

#include <QMouseEvent>
#include <QPainter>

TImageButton::TImageButton(Picture picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TImageButton::paintEvent(QPaintEvent*)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture(painter, QRectF(rect()));
}

void TImageButton::enterEvent(QEnterEvent*)
{
    emit mouseEnter();
}

void TImageButton::leaveEvent(QEvent*)
{
    emit mouseLeave();
}

void TImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    emit mouseDown(event->button());
}

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    emit mouseUp(event->button());
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit click();
}
