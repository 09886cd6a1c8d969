#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A captioned frame holding one column of radio buttons, of which at most one
// is chosen. The buttons share the frame's height evenly below the caption.
class TRadioGroup final : public QGroupBox {
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // @return the index of the chosen item, or -1 when none is chosen.
    int ItemIndex() const;
    // -1 (or less) chooses no item; an index past the last item chooses the last.
    void SetItemIndex(int index);
    int Count() const { return int(m_buttons.size()); }
    QRadioButton* Button(int index) const { return m_buttons.at(index); }
    // @return the width at which the caption and every item show their whole text.
    int TextFitWidth() const;
    // As wide as TextFitWidth(), so that a layout that grows controls to their text grows the group.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeButtons();
    // @return where the buttons lie, the height being theirs together.
    QRect ButtonArea() const;

    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};
