#pragma once

#include <QFlags>
#include <QLayout>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class QWidgetItem;

// How a control follows its parent's size, beside the edges it is anchored to.
enum class TAnchorRule {
    // On an axis where neither edge is anchored, the control keeps the
    // centre at the same proportion of the parent's extent, instead of its
    // design position.
    KeepCentreRatio = 0x1,
    // A control whose text needs more than its design width grows to its
    // size hint's width, away from the edge it is anchored to.
    GrowToText = 0x2,
    // The control is always as wide and as high as its size hint; its design
    // rectangle only gives the position.
    SizeToText = 0x4,
};
Q_DECLARE_FLAGS(TAnchorRules, TAnchorRule)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchorRules)

// Places controls by the pixel rectangles a form was designed with. Each
// control has a design rectangle within the parent's design client size and
// a set of anchored edges:
// - anchored left and right, it stretches with the parent's width by the
//   parent's change of width (never below zero);
// - anchored right only, it keeps its distance to the right edge;
// - anchored left only, or neither (without KeepCentreRatio), it keeps its
//   design position.
// The vertical axis follows the same rules with top and bottom.
class TAnchorLayout final : public QLayout {
public:
    // designClientSize is the parent's client size that the design rectangles refer to.
    TAnchorLayout(QWidget* parent, QSize designClientSize);
    ~TAnchorLayout() override;

    // Adds control with its current geometry as its design rectangle.
    void addAnchored(QWidget* control, Qt::Edges edges, TAnchorRules rules = {});
    void addAnchored(QWidget* control, const QRect& design, Qt::Edges edges, TAnchorRules rules = {});

    // Changes the design rectangle of a control already added; the control is
    // placed at once. Does nothing for a control that is not in the layout.
    void setDesignRect(QWidget* control, const QRect& design);
    // Places the control at rect within the parent's present size and keeps
    // it there relative to its anchors from now on: the design rectangle
    // becomes the one that yields rect at this size.
    void setAnchoredGeometry(QWidget* control, const QRect& rect);
    // @return the design rectangle of control, or an empty rectangle when it is not in the layout.
    QRect designRect(const QWidget* control) const;
    QSize designClientSize() const { return m_designClientSize; }

    // @return where control goes in a parent of the given size.
    QRect placement(const QWidget* control, QSize parentSize) const;
    // Places every control for the parent's present size, also while the
    // parent is hidden and Qt holds its resize events back.
    void arrange();

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry;
    const Entry* find(const QWidget* control) const;
    Entry* find(const QWidget* control);
    QRect place(const Entry& entry, const QRect& area) const;

    QSize m_designClientSize;
    std::vector<std::unique_ptr<Entry>> m_entries;
};
