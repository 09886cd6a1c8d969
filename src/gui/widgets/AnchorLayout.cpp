/*
 * Places controls by keeping each one's rectangle from the design and working out its present
 * rectangle afresh from the parent's current size. Because every placement starts from the design
 * rectangle and not from the last result, repeated resizing adds up no rounding errors. Adding a
 * control, changing its rectangle and Qt's own layout pass all go through place(), which handles
 * each axis with placeSpan(). Moving a control at run time works the other way: the wanted
 * rectangle is turned back into a design rectangle, so that later resizes start from it.
 */
#include "gui/widgets/AnchorLayout.h"

#include "core/platform/Types.h"

#include <QWidget>

#include <algorithm>

struct TAnchorLayout::Entry {
    // Owned by the entry; its widget() is null for items that are not widgets, such as spacers.
    std::unique_ptr<QLayoutItem> item;
    // Relative to the top left of the parent's contents area, at the design's client size.
    QRect design;
    Qt::Edges edges;
    TAnchorRules rules;
};

namespace {
// One axis of a rectangle, so that both axes share one set of rules.
struct Span {
    int start;
    int length;
};

// @return the span of a control on one axis for a parent whose extent is
// `extent` instead of the design's `designExtent`; `wanted` is the length the
// control's text asks for, or a negative value when the text does not count.
Span placeSpan(Span design, bool nearAnchored, bool farAnchored, bool keepCentreRatio, int designExtent, int extent,
               int wanted, bool growOnly)
{
    // With only the near edge anchored, or neither edge and no ratio rule, the design span stays
    // as it is.
    const int delta = extent - designExtent;
    Span span = design;
    bool centred = false;
    if (nearAnchored && farAnchored) {
        span.length = std::max(0, design.length + delta);
    } else if (farAnchored) {
        // The distance to the far edge is kept: start 300 and length 80 in a design of 400 become
        // start 400 in 500, still 20 from the edge.
        span.start = design.start + delta;
    } else if (!nearAnchored && keepCentreRatio && designExtent > 0) {
        centred = true;
    }
    if (wanted >= 0 && (!growOnly || wanted > span.length)) {
        // The text's length replaces the design's, away from the anchored edge.
        if (farAnchored && !nearAnchored)
            span.start += span.length - wanted;
        span.length = wanted;
    }
    // Done last, because the centre has to be kept with the final length. Start 150 and length 100
    // in 400 have their centre at 0.5; in 500 that gives start 200, or 190 when the text makes the
    // length 120.
    if (centred) {
        const double ratio = (design.start + design.length / 2.0) / designExtent;
        span.start = roundHalfEven(ratio * extent - span.length / 2.0);
    }
    return span;
}
}

TAnchorLayout::TAnchorLayout(QWidget* parent, QSize designClientSize)
    : QLayout(parent), m_designClientSize(designClientSize)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // The windows set their own sizes and limits; the layout only places.
    setSizeConstraint(QLayout::SetNoConstraint);
}

// Defined here because destroying the entries needs the complete Entry type. The items go with
// them, while the widgets stay with their parent.
TAnchorLayout::~TAnchorLayout() = default;

void TAnchorLayout::addAnchored(QWidget* control, Qt::Edges edges, TAnchorRules rules)
{
    addAnchored(control, control->geometry(), edges, rules);
}

void TAnchorLayout::addAnchored(QWidget* control, const QRect& design, Qt::Edges edges, TAnchorRules rules)
{
    // A control added again gets its entry updated, so it never has two that compete for its
    // place.
    if (Entry* entry = find(control)) {
        entry->design = design;
        entry->edges = edges;
        entry->rules = rules;
    } else {
        addChildWidget(control);
        m_entries.push_back(std::make_unique<Entry>(Entry{std::make_unique<QWidgetItem>(control), design, edges, rules}));
    }
    // Placed at once, so that a form is in shape before Qt gets round to
    // activating the layout.
    if (const QWidget* parent = parentWidget())
        control->setGeometry(place(*find(control), parent->contentsRect()));
    invalidate();
}

void TAnchorLayout::setDesignRect(QWidget* control, const QRect& design)
{
    Entry* entry = find(control);
    if (!entry)
        return;
    entry->design = design;
    if (const QWidget* parent = parentWidget())
        control->setGeometry(place(*entry, parent->contentsRect()));
}

// A control without an entry, or a layout without a parent, has no design to convert to, so the
// rectangle is applied as it is.
void TAnchorLayout::setAnchoredGeometry(QWidget* control, const QRect& rect)
{
    Entry* entry = find(control);
    const QWidget* parent = parentWidget();
    if (!entry || !parent) {
        control->setGeometry(rect);
        return;
    }
    const QRect area = parent->contentsRect();
    const QRect local = rect.translated(-area.topLeft());
    // Undoes placeSpan() for the present extent, leaving text lengths aside. With both edges
    // anchored, a length of 180 in an extent of 500 is stored as 80 for a design of 400, and
    // placing it adds the 100 again.
    auto designSpan = [](Span now, bool near, bool far, bool ratio, int designExtent, int extent) {
        const int delta = extent - designExtent;
        Span design = now;
        if (near && far)
            design.length = now.length - delta;
        else if (far)
            design.start = now.start - delta;
        else if (!near && ratio && extent > 0)
            design.start = roundHalfEven((now.start + now.length / 2.0) * designExtent / extent - now.length / 2.0);
        return design;
    };
    const bool ratio = entry->rules.testFlag(TAnchorRule::KeepCentreRatio);
    const Qt::Edges e = entry->edges;
    const Span x = designSpan({local.x(), local.width()}, e & Qt::LeftEdge, e & Qt::RightEdge, ratio,
                              m_designClientSize.width(), area.width());
    const Span y = designSpan({local.y(), local.height()}, e & Qt::TopEdge, e & Qt::BottomEdge, ratio,
                              m_designClientSize.height(), area.height());
    entry->design = QRect(x.start, y.start, x.length, y.length);
    // Placed from the new design and not straight from rect, so the text rules still apply and the
    // result can differ from rect.
    control->setGeometry(place(*entry, area));
}

QRect TAnchorLayout::designRect(const QWidget* control) const
{
    const Entry* entry = find(control);
    return entry ? entry->design : QRect();
}

// Works out where the control would be in a contents area of this size, starting at 0,0, without
// moving it.
QRect TAnchorLayout::placement(const QWidget* control, QSize parentSize) const
{
    const Entry* entry = find(control);
    return entry ? place(*entry, QRect(QPoint(0, 0), parentSize)) : QRect();
}

// Places all controls now, without waiting for Qt to activate the layout.
void TAnchorLayout::arrange()
{
    if (const QWidget* parent = parentWidget())
        setGeometry(parent->contentsRect());
}

QRect TAnchorLayout::place(const Entry& entry, const QRect& area) const
{
    const QWidget* control = entry.item->widget();
    const bool sizeToText = entry.rules.testFlag(TAnchorRule::SizeToText);
    const bool growToText = entry.rules.testFlag(TAnchorRule::GrowToText);
    // Negative means that the text does not count.
    QSize hint(-1, -1);
    if (control && (sizeToText || growToText))
        hint = control->sizeHint();
    const bool ratio = entry.rules.testFlag(TAnchorRule::KeepCentreRatio);
    const Qt::Edges e = entry.edges;
    const QRect& d = entry.design;
    const Span x = placeSpan({d.x(), d.width()}, e & Qt::LeftEdge, e & Qt::RightEdge, ratio,
                             m_designClientSize.width(), area.width(), hint.width(), !sizeToText);
    // Only SizeToText affects the height; GrowToText can widen a control but never makes it
    // taller. With both rules set, SizeToText decides the width too.
    const Span y = placeSpan({d.y(), d.height()}, e & Qt::TopEdge, e & Qt::BottomEdge, ratio,
                             m_designClientSize.height(), area.height(), sizeToText ? hint.height() : -1, false);
    return QRect(area.x() + x.start, area.y() + y.start, x.length, y.length);
}

void TAnchorLayout::addItem(QLayoutItem* item)
{
    // Controls added the plain way keep their present geometry, anchored top left.
    QRect design = item->geometry();
    if (QWidget* control = item->widget())
        design = control->geometry();
    // The layout takes ownership of the item, as Qt expects of addItem().
    m_entries.push_back(std::make_unique<Entry>(Entry{std::unique_ptr<QLayoutItem>(item), design,
                                                      Qt::LeftEdge | Qt::TopEdge, {}}));
    invalidate();
}

QLayoutItem* TAnchorLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end is a
    // normal call.
    return index >= 0 && index < int(m_entries.size()) ? m_entries[size_t(index)]->item.get() : nullptr;
}

QLayoutItem* TAnchorLayout::takeAt(int index)
{
    if (index < 0 || index >= int(m_entries.size()))
        return nullptr;
    // Ownership passes to the caller, so the item is released before its entry is erased.
    QLayoutItem* item = m_entries[size_t(index)]->item.release();
    m_entries.erase(m_entries.begin() + index);
    invalidate();
    return item;
}

int TAnchorLayout::count() const
{
    return int(m_entries.size());
}

QSize TAnchorLayout::sizeHint() const
{
    return m_designClientSize;
}

QSize TAnchorLayout::minimumSize() const
{
    // The parent may shrink below the design size; anchored lengths then stop at 0.
    return QSize(0, 0);
}

void TAnchorLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    for (const auto& entry : m_entries) {
        // Hidden controls are placed too, so that they show in their place;
        // a widget item would skip them.
        if (QWidget* control = entry->item->widget()) {
            const QRect r = place(*entry, rect);
            if (control->geometry() != r)
                control->setGeometry(r);
        } else {
            entry->item->setGeometry(place(*entry, rect));
        }
    }
}

const TAnchorLayout::Entry* TAnchorLayout::find(const QWidget* control) const
{
    for (const auto& entry : m_entries)
        if (entry->item->widget() == control)
            return entry.get();
    return nullptr;
}

TAnchorLayout::Entry* TAnchorLayout::find(const QWidget* control)
{
    // Casting const away is sound here, as the entry belongs to this non-const layout.
    return const_cast<Entry*>(std::as_const(*this).find(control));
}
