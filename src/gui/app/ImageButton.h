#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A picture that acts as a button. The picture is drawn by a function for
// the control's current size, so it stays crisp when the control grows. The
// Tab key reaches it, a focus frame then shows, and Space or Enter click it.
class TImageButton final : public QWidget {
    Q_OBJECT
public:
    using Picture = std::function<void(QPainter& painter, const QRectF& area)>;

    TImageButton(Picture picture, QWidget* parent = nullptr);

signals:
    void mouseEnter();
    void mouseLeave();
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);
    // The left button pressed and released over the picture.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Picture m_picture;
    bool m_pressed = false;
};
