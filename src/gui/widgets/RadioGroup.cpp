#include "gui/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

namespace {
// Room the buttons keep from the frame's inner edges.
constexpr int kInnerMargin = 2;
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        m_buttons.append(button);
    }
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (m_buttons.isEmpty())
        return;
    if (index < 0) {
        // An exclusive group refuses to clear its last tick.
        if (QAbstractButton* checked = m_group->checkedButton()) {
            m_group->setExclusive(false);
            checked->setChecked(false);
            m_group->setExclusive(true);
        }
        return;
    }
    m_buttons.at(qMin(index, int(m_buttons.size()) - 1))->setChecked(true);
}

int TRadioGroup::TextFitWidth() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect caption = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // The caption keeps as much room to the right as it has to the left.
    int needed = 2 * caption.left() + caption.width();
    // The buttons keep the same room to the frame at every width, and each
    // one's text needs its advance, or more where its last glyph reaches further.
    const int buttonRoom = width() - ButtonArea().width();
    const QFontMetrics metrics(font());
    for (const QRadioButton* button : m_buttons) {
        QStyleOptionButton buttonOption;
        buttonOption.initFrom(button);
        buttonOption.text = button->text();
        const QRect text = style()->subElementRect(QStyle::SE_RadioButtonContents, &buttonOption, button);
        const QRect ink = metrics.tightBoundingRect(button->text());
        const int textWidth = qMax(metrics.horizontalAdvance(button->text()), ink.left() + ink.width());
        needed = qMax(needed, buttonRoom + text.left() + textWidth + (button->width() - text.left() - text.width()));
    }
    return needed;
}

QSize TRadioGroup::sizeHint() const
{
    return QSize(TextFitWidth(), QGroupBox::sizeHint().height());
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    const int count = int(m_buttons.size());
    if (count == 0)
        return;
    // The rows share the room inside the frame, below the caption, evenly;
    // what does not divide evenly is split above the first and below the last.
    const QRect area = ButtonArea();
    const int available = qMax(area.height(), count);
    const int rowHeight = available / count;
    const int top = area.top() + (available % count) / 2;
    for (int i = 0; i < count; ++i)
        m_buttons.at(i)->setGeometry(area.left(), top + i * rowHeight, qMax(area.width(), 1), rowHeight);
}

QRect TRadioGroup::ButtonArea() const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect inside = style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this)
        .adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
    return inside.adjusted(kInnerMargin, 0, 0, 0);
}
