#include "settings/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QStyle>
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
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect inside = style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this)
        .adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
    const int available = qMax(inside.height(), count);
    const int rowHeight = available / count;
    const int top = inside.top() + (available % count) / 2;
    for (int i = 0; i < count; ++i)
        m_buttons.at(i)->setGeometry(inside.left() + kInnerMargin, top + i * rowHeight,
                                     qMax(inside.width() - kInnerMargin, 1), rowHeight);
}
