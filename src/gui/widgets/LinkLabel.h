#pragma once

#include <QLabel>

#include <functional>

// A label drawn as a link, blue and underlined with the hand cursor, that
// runs its handler when it is clicked with the left button: a press and a
// release on the label. The second press of a double click makes no click.
// The Tab key reaches it, and the space bar or Enter then runs the handler.
// A screen reader sees a link that can be pressed.
class TLinkLabel final : public QLabel {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(QObject* sender)>;

    TLinkLabel(const QString& text, QWidget* parent, ClickHandler handler);

    // Runs the handler, as a click does.
    void Activate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ClickHandler m_handler;
    bool m_pressed = false;
};

// Has a screen reader find a plain label, which its owner makes clickable, as
// a link that can be pressed; pressing it emits the label's linkActivated.
void presentAsLink(QLabel* label);
