#pragma once

#include <QAbstractButton>

#include <functional>

class QPainter;

// A picture that acts as a button. The picture is drawn by a function for
// the control's current size, so it stays crisp when the control grows. The
// Tab key reaches it, a focus frame then shows, and Space or Enter click it.
// Being a Qt button, it reads to a screen reader as a push button that can
// be pressed, under its accessible name.
class TImageButton final : public QAbstractButton {
    Q_OBJECT
public:
    using Picture = std::function<void(QPainter& painter, const QRectF& area)>;

    TImageButton(Picture picture, QWidget* parent = nullptr);

signals:
    void mouseEnter();
    void mouseLeave();
    void mouseDown(Qt::MouseButton button);
    void mouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Picture m_picture;
};
