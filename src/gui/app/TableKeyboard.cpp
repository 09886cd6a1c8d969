/*
 * Turns the paint box's focus, mouse and key events into moves of a focused element and requests
 * to the host. The event filter receives them all; only key presses can be consumed there, and the
 * rest go on to the paint box. m_focused remembers the element even while the paint box is without
 * focus, and m_frameWanted decides whether it is drawn with a frame. The same object is the source
 * for the accessible list, so each change of focus is both drawn and announced.
 */
#include "gui/app/TableKeyboard.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TableNavigation.h"
#include "gui/app/TableAccessible.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include <optional>

namespace {

// Control matters only for Home and End; other modifiers are ignored, so Shift+Left moves like
// Left. No value means the key is not a move and keyPress() tries its other meanings.
std::optional<TableMove> moveFor(const QKeyEvent& event)
{
    const bool control = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Left: return TableMove::Left;
    case Qt::Key_Right: return TableMove::Right;
    case Qt::Key_Up: return TableMove::Up;
    case Qt::Key_Down: return TableMove::Down;
    case Qt::Key_Home: return control ? TableMove::First : TableMove::RowStart;
    case Qt::Key_End: return control ? TableMove::Last : TableMove::RowEnd;
    case Qt::Key_PageUp: return TableMove::ColumnTop;
    case Qt::Key_PageDown: return TableMove::ColumnBottom;
    default: return std::nullopt;
    }
}

// Looks at the key alone; the callers check for Alt.
std::optional<TDetailsAction> detailsActionFor(int key)
{
    switch (key) {
    case Qt::Key_D: return TDetailsAction::Article;
    case Qt::Key_V: return TDetailsAction::Video;
    case Qt::Key_B: return TDetailsAction::Pictures;
    default: return std::nullopt;
    }
}

// An element that is missing or has no graphics counts as hidden, just as the accessible item
// reports it.
bool isVisible(const TPerodicTable& table, int n)
{
    const TChemicalElement* element = table.GetElement(n);
    return element && element->Graphics() && element->Graphics()->Visible();
}

} // namespace

TTableKeyboard::TTableKeyboard(QWidget* paintBox, TableKeyboardHost& host)
    : QObject(paintBox), m_paintBox(paintBox), m_host(host)
{
    m_paintBox->setFocusPolicy(Qt::StrongFocus);
    m_paintBox->installEventFilter(this);
    setAccessibleTableSource(m_paintBox, this);
}

TTableKeyboard::~TTableKeyboard()
{
    m_paintBox->removeEventFilter(this);
    // The paint box can outlive this object, so the pointer is withdrawn before screen readers
    // could reach it through the property.
    setAccessibleTableSource(m_paintBox, nullptr);
}

void TTableKeyboard::MoveFocusTo(int n)
{
    if (n == m_focused)
        return;
    // The old frame must go before m_focused changes, because showFrame() acts on the current
    // m_focused.
    showFrame(false);
    m_focused = n;
    showFrame(true);
    notifyAccessibleTableFocus(m_paintBox, m_focused);
}

void TTableKeyboard::showFrame(bool on)
{
    TPerodicTable* table = m_host.KeyboardTable();
    // Callers may ask for the frame at any time: it appears only if the keyboard is in use and the
    // paint box has the focus. Before the first focus, m_focused is 0 and there is no cell to
    // mark.
    if (table && m_focused != 0)
        table->SetFocused(m_focused, on && m_frameWanted && m_paintBox->hasFocus());
    m_paintBox->update();
}

bool TTableKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_paintBox)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // A window coming back to the front, or a popup closing, leaves the
        // frame as it was.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            m_frameWanted = true;
        else if (reason == Qt::MouseFocusReason)
            m_frameWanted = false;
        // The focus comes back to the element it left, or starts on the first
        // one shown: hydrogen, unless the search hides it.
        TPerodicTable* table = m_host.KeyboardTable();
        if (table && (m_focused == 0 || !isVisible(*table, m_focused))) {
            // m_focused is set directly because the frame and the announcement follow below in
            // either case; MoveFocusTo() would stay silent on returning to the same element. A
            // result of 0 leaves m_focused as it is.
            const int first = NavigateTable(0, TableMove::First, [table](int n) { return isVisible(*table, n); });
            if (first != 0)
                m_focused = first;
        }
        showFrame(true);
        notifyAccessibleTableFocus(m_paintBox, m_focused);
        return false;
    }
    case QEvent::FocusOut:
        showFrame(false);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A click into a paint box that already has the focus brings no FocusIn, so the frame is
        // taken away here too. The focused element stays.
        if (m_frameWanted) {
            m_frameWanted = false;
            showFrame(false);
        }
        return false;
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent&>(*event));
    default:
        return false;
    }
}

// Returns true when the key is used up; false passes it on to the paint box.
bool TTableKeyboard::keyPress(QKeyEvent& event)
{
    TPerodicTable* table = m_host.KeyboardTable();
    if (!table)
        return false;
    const int key = event.key();
    switch (key) {
    // Tab must stay free to leave the table, and a modifier pressed alone must neither bring up
    // the frame nor end a popup, so these return before anything changes.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    if (!m_frameWanted) {
        m_frameWanted = true;
        showFrame(true);
    }
    // The popup the keyboard asked for knows its element; every other key
    // press ends a popup the pointer brought up.
    const bool ownPopup = m_focused != 0 && m_host.DetailsShownFor(m_focused);
    // With the focused element's popup open, Alt+D, Alt+V, Alt+B and Escape skip KeyboardUsed(),
    // since they need that popup still up further down.
    const bool acts = (event.modifiers() & Qt::AltModifier) && detailsActionFor(key);
    if (!(ownPopup && (acts || key == Qt::Key_Escape)))
        m_host.KeyboardUsed();

    const auto visible = [table](int n) { return isVisible(*table, n); };
    if (const std::optional<TableMove> move = moveFor(event)) {
        // Hidden elements are passed to the navigation as not visible. The key is consumed even
        // when the focus stays where it is.
        MoveFocusTo(NavigateTable(m_focused, *move, visible));
        return true;
    }
    // The search may have hidden the focused element since it got the focus; Enter and Space then
    // do nothing but are still consumed.
    const bool focusedVisible = m_focused != 0 && visible(m_focused);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusedVisible)
            m_host.OpenElementArticle(m_focused);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Menu:
        if (focusedVisible) {
            const TRect cell = table->GetElementRect(m_focused);
            m_host.ShowDetailsBeside(m_focused, m_paintBox->mapToGlobal(QPoint(cell.Right, cell.Bottom)));
        }
        return true;
    case Qt::Key_Escape:
        // Escape is consumed only if a popup was hidden; otherwise it goes on to whoever else
        // handles it.
        return m_host.HideDetails();
    default:
        break;
    }
    // Alt combinations end here, so they never start a search; those without a matching action and
    // popup are passed on.
    if (event.modifiers() & Qt::AltModifier) {
        const std::optional<TDetailsAction> action = detailsActionFor(key);
        if (action && ownPopup) {
            m_host.ActivateDetails(*action);
            return true;
        }
        return false;
    }
    const QString text = event.text();
    // Only printable text starts a search: "f" does, while Backspace, whose text is a control
    // character, is passed on, as are Control combinations.
    if (!(event.modifiers() & Qt::ControlModifier) && !text.isEmpty() && text.at(0).isPrint() && text != u" ") {
        m_host.StartSearchWith(text);
        return true;
    }
    return false;
}
