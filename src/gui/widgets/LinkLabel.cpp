/*
 * Turns mouse clicks, keys and screen-reader presses on a label into one call of its handler, and
 * has Qt's accessibility describe such labels as links. Input to a TLinkLabel meets in Activate; a
 * plain label passed to presentAsLink emits linkActivated instead when a screen reader presses it.
 * Both kinds share one accessible class, made by a factory that is installed on first use.
 */
#include "gui/widgets/LinkLabel.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
const QColor kLinkColor(0, 0, 255);

const char* const kPresentedAsLink = "tabulonPresentedAsLink";

// A label reads as static text; a link reads as a link with a press action.
class TLinkLabelAccessible final : public QAccessibleWidget {
public:
    explicit TLinkLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name)
            return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return QAccessibleWidget::actionNames();
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !widget()->isEnabled()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        auto* label = static_cast<QLabel*>(widget());
        // A TLinkLabel runs its handler. A label marked by presentAsLink has none, so its own
        // signal goes out, with the whole label text as the link.
        if (auto* link = qobject_cast<TLinkLabel*>(label))
            link->Activate();
        else
            emit label->linkActivated(label->text());
    }
};

// Knows a TLinkLabel by its class name, but a plain QLabel only by the property that presentAsLink
// sets. For other widgets nullptr lets Qt go on to its own interfaces.
QAccessibleInterface* linkLabelAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TLinkLabel::staticMetaObject.className())) {
        auto* link = qobject_cast<TLinkLabel*>(object);
        return link ? new TLinkLabelAccessible(link) : nullptr;
    }
    if (className == QLatin1String("QLabel") && object && object->property(kPresentedAsLink).toBool())
        return new TLinkLabelAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

void installLinkAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(linkLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// While the label was being built, Qt made and kept the interface of a
// plain label for it; it makes way for the link's.
void dropPlainInterface(QLabel* label)
{
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(label);
        cached && !dynamic_cast<TLinkLabelAccessible*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}
}

void presentAsLink(QLabel* label)
{
    installLinkAccessible();
    label->setProperty(kPresentedAsLink, true);
    dropPlainInterface(label);
}

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent, ClickHandler handler)
    : QLabel(text, parent), m_handler(std::move(handler))
{
    setTextFormat(Qt::PlainText);
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    QPalette linkPalette = palette();
    linkPalette.setColor(QPalette::WindowText, kLinkColor);
    setPalette(linkPalette);
    setCursor(Qt::PointingHandCursor);
    // The label takes the focus by Tab but not by a click.
    setFocusPolicy(Qt::TabFocus);
    installLinkAccessible();
    dropPlainInterface(this);
}

void TLinkLabel::Activate()
{
    if (m_handler)
        m_handler(this);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // A click needs both a press that began on the label and a release inside it; dragging off
    // before letting go cancels it.
    const bool clicked = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (clicked)
        Activate();
}

// A double click arrives as press, release, double click, release. QWidget's default would treat
// the third as another press and so set m_pressed, and the last release would run the handler a
// second time.
void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries KeypadModifier, which therefore does not count. With
    // Ctrl, Shift or another modifier the key goes to the base class.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain) {
            event->accept();
            Activate();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event)
{
    // The label's text is painted first, so that the focus frame lies on top.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame shows where the keyboard is, as on a button.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
