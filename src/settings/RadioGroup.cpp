#include "settings/RadioGroup.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

namespace {
// Room the frame keeps beside and below the buttons.
constexpr int kButtonLeft = 8;
constexpr int kFrameWidth = 10;
constexpr int kBottomMargin = 5;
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
    const int captionHeight = QFontMetrics(font()).height();
    const int available = qMax(height() - captionHeight - kBottomMargin, count);
    const int rowHeight = available / count;
    const int top = captionHeight + 1 + (available % count) / 2;
    const int width = qMax(this->width() - kFrameWidth - kButtonLeft / 2, 1);
    for (int i = 0; i < count; ++i)
        m_buttons.at(i)->setGeometry(kButtonLeft, top + i * rowHeight, width, rowHeight);
}
