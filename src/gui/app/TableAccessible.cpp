/*
 * Presents the paint box to Qt's accessibility layer as a list with one item per element. The
 * source pointer lives in a dynamic property of the paint box: the factory recognises the widget
 * by it, and the list and its items read it again for each query, so nothing about the table is
 * copied here. Items are created when first asked for and belong to the list. Element numbers
 * start at 1 and child indices at 0, so each crossing between them adds or subtracts one. The name
 * and description functions build the spoken texts from the element's data and the built-in
 * properties.
 */
#include "gui/app/TableAccessible.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/platform/AccessibilityEvents.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TableLayout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>

namespace {

constexpr const char* kSourceProperty = "tabulonAccessibleTableSource";

const AccessibleTableSource* sourceOf(const QWidget* paintBox)
{
    // The pointer must have been an AccessibleTableSource* when it became void, as
    // setAccessibleTableSource() ensures; a derived object with several bases can have another
    // address. A property that is unset or holds null gives nullptr.
    return static_cast<const AccessibleTableSource*>(paintBox->property(kSourceProperty).value<const void*>());
}

// Cuts at whichever line break comes first, where -1 means that kind was not found. "Eisen\r\nFe"
// has its breaks at 5 and 6, so 5 is taken and "Eisen" remains. Text starting with a break gives
// an empty string.
QString firstLine(const QString& text)
{
    const qsizetype end = text.indexOf(u'\r');
    const qsizetype lf = text.indexOf(u'\n');
    const qsizetype cut = end < 0 ? lf : (lf < 0 ? end : qMin(end, lf));
    return (cut < 0 ? text : text.left(cut)).trimmed();
}

// One element of the list. It keeps only the paint box and the element's number and looks the
// element up for each answer, so it turns invalid by itself once the source or the table is gone.
class ElementItem final : public QAccessibleInterface {
public:
    ElementItem(QWidget* paintBox, int n) : m_paintBox(paintBox), m_n(n) {}

    bool isValid() const override { return m_paintBox && element(); }
    // There is no QObject behind an item, so Qt cannot find it through one; the list has to
    // register it and events have to name it by child index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_paintBox ? m_paintBox->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_paintBox); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        const TChemicalElement* e = element();
        if (!e)
            return {};
        switch (t) {
        case QAccessible::Name: return AccessibleElementName(*e);
        case QAccessible::Description: return AccessibleElementDescription(*e);
        default: return {};
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const TChemicalElement* e = element();
        if (!e)
            return s;
        s.focusable = true;
        s.selectable = true;
        // This returns before the focus is looked at, so a hidden element is reported neither
        // focused nor selected, even if it is still the source's focused element.
        if (!e->Graphics() || !e->Graphics()->Visible()) {
            s.invisible = true;
            return s;
        }
        const AccessibleTableSource* source = sourceOf(m_paintBox);
        if (source && source->FocusedElement() == m_n) {
            // The element stays selected while the paint box is without the keyboard focus; only
            // the focused state follows the widget.
            s.focused = m_paintBox->hasFocus();
            s.selected = true;
        }
        return s;
    }

    QRect rect() const override
    {
        const AccessibleTableSource* source = sourceOf(m_paintBox);
        if (!source || !source->AccessibleTable())
            return {};
        const QRect cell = source->AccessibleTable()->GetElementRect(m_n).toQRect();
        // The cell is in paint box coordinates. Only its corner is mapped to the screen, as the
        // size stays the same.
        return QRect(m_paintBox->mapToGlobal(cell.topLeft()), cell.size());
    }

private:
    const TChemicalElement* element() const
    {
        const AccessibleTableSource* source = m_paintBox ? sourceOf(m_paintBox) : nullptr;
        const TPerodicTable* table = source ? source->AccessibleTable() : nullptr;
        return table ? table->GetElement(m_n) : nullptr;
    }

    QWidget* m_paintBox;
    int m_n;
};

// The list itself. Child index i stands for element i + 1, and m_ids remembers the item registered
// for it.
class TableList final : public QAccessibleWidget {
public:
    explicit TableList(QWidget* paintBox) : QAccessibleWidget(paintBox, QAccessible::List) {}
    ~TableList() override
    {
        // Registered interfaces stay in Qt's cache until deleted by id, so the list removes the
        // items it created; 0 marks a slot that was never used.
        for (QAccessible::Id id : m_ids)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return table() ? table()->Count() : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // The item is created on the first request and found by its id afterwards, so an index
        // keeps giving the same object, which indexOfChild() needs to compare pointers. Count()
        // has to stay within kElementCount, the size of m_ids.
        QAccessible::Id& id = m_ids[std::size_t(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new ElementItem(widget(), index + 1));
        return QAccessible::accessibleInterface(id);
    }

    // Looks only through items already handed out and creates none; any other interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_ids.size(); ++i)
            if (m_ids[i] != 0 && QAccessible::accessibleInterface(m_ids[i]) == child)
                return int(i);
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!table())
            return nullptr;
        // The point arrives in screen coordinates, while the table is asked in those of the paint
        // box.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const int n = table()->ElementAt(local.x(), local.y());
        return n > 0 ? child(n - 1) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const AccessibleTableSource* source = sourceOf(widget());
        const int n = source ? source->FocusedElement() : 0;
        // Without the keyboard focus on the paint box there is no focused child, although the
        // source still remembers its element.
        return n > 0 && widget()->hasFocus() ? child(n - 1) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral("Periodensystem");
        return QAccessibleWidget::text(t);
    }

private:
    const TPerodicTable* table() const
    {
        const AccessibleTableSource* source = sourceOf(widget());
        return source ? source->AccessibleTable() : nullptr;
    }

    // Mutable because the const child() fills it on demand.
    mutable std::array<QAccessible::Id, kElementCount> m_ids{};
};

// Asked once for every class in an object's ancestry. Only widgets are ours,
// and the object may be one of a library's own classes that is not fully
// built yet, which no cast may touch; at the class name QWidget it is a widget.
QAccessibleInterface* tableFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    // A property holding a null pointer is still valid, so a paint box whose source was withdrawn
    // remains a list, with no children.
    if (widget && widget->property(kSourceProperty).isValid())
        return new TableList(widget);
    return nullptr;
}

} // namespace

void setAccessibleTableSource(QWidget* paintBox, const AccessibleTableSource* source)
{
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // Qt keeps the interface it has made for an object, so the property should be set before the
    // paint box is first asked for one.
    paintBox->setProperty(kSourceProperty, QVariant::fromValue(static_cast<const void*>(source)));
}

void notifyAccessibleTableFocus(QWidget* paintBox, int n)
{
    if (n < 1)
        return;
    QAccessibleEvent event(paintBox, QAccessible::Focus);
    // The event names the child by index: element 26 is child 25. Numbers below 1 mean no element
    // and were turned away above.
    event.setChild(n - 1);
    sendAccessibilityEvent(event);
}

QString AccessibleElementName(const TChemicalElement& element)
{
    const TChemicalElementData& data = element.Data();
    // One arg() call with all three texts replaces the markers in a single pass, so a percent sign
    // inside the data is not taken for a marker.
    return QStringLiteral("%1, %2, Ordnungszahl %3").arg(firstLine(data.Name), data.Symbol, data.AtomicNumber);
}

QString AccessibleElementDescription(const TChemicalElement& element)
{
    const TChemicalElementData& data = element.Data();
    QStringList parts;
    // Leaves out empty values together with their caption, so no gap or stray comma appears in the
    // sentence. An empty caption adds the value alone.
    const auto add = [&parts](const QString& caption, const QString& value) {
        const QString line = firstLine(value);
        if (!line.isEmpty())
            parts << (caption.isEmpty() ? line : caption + u' ' + line);
    };
    add({}, data.Category);
    add(QStringLiteral("Masse"), data.AtomicMass);
    add({}, data.Phase);
    add(QStringLiteral("Schmelzpunkt"), data.MeltingPoint);
    add(QStringLiteral("Siedepunkt"), data.BoilingPoint);
    add(QStringLiteral("Aussehen"), data.Appearance);
    add(QStringLiteral("Elektronenkonfiguration"), data.ElectronConfiguration);
    add(QStringLiteral("CAS-Nummer"), data.CASNumber);
    QString text = parts.isEmpty() ? QString() : parts.join(QStringLiteral(", ")) + u'.';
    // The properties follow as a sentence of their own, as the popup lists them below its rows.
    bool ok = false;
    // The atomic number is stored as text. If it is no number or lies outside the range the
    // properties cover, the description ends with the first sentence.
    const int n = data.AtomicNumber.toInt(&ok);
    if (!ok || n < 1 || n > kPropertyElementCount)
        return text;
    const TElementProperties& properties = TElementProperties::builtIn();
    QStringList values;
    for (const TElementPropertyInfo& info : allPropertyInfos())
        values << info.name + u' ' + properties.formatValueWithNotes(n, info.property);
    return (text.isEmpty() ? QString() : text + u' ') + values.join(QStringLiteral(", ")) + u'.';
}
