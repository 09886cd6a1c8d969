// The main window's pointer tracking over the table: the highlight, the
// hover timer that brings up the details popup, and clicks on the table.
#include "gui/app/MainWindow.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/SystemPointer.h"
#include "core/settings/SettingsEffects.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/DetailsPopup.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"
#include "core/table/SettingsTypes.h"
#include "gui/app/PaintBox.h"
#include "gui/views/HintForm.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>

namespace {
// The hover timer runs fast while the pointer is over the table and slowly
// while it is elsewhere, where it only watches for the pointer leaving the window.
constexpr int kHintIntervalOverTable = kStandardHoverTick;
constexpr int kHintIntervalOutside = 500;
// Pointer moves up to this far in both directions are taken for the hand's tremor.
constexpr int kPointerJitter = 4;

// Clicks in the group-caption band step through these styles while the
// settings ask for switching by click.
constexpr std::uint8_t kFirstClickStyle = storedValue(TGroupCaptionStyle::Cas);
constexpr std::uint8_t kLastClickStyle = storedValue(TGroupCaptionStyle::Iupac);
}

void TfrmMain::pbTableMouseEnter()
{
    tmrHintTimer->setInterval(m_confirmedHintDelay.value_or(kHintIntervalOverTable));
    tmrHintTimerTag = THoverState::Moved;
}

void TfrmMain::pbTableMouseLeave()
{
    tmrHintTimer->setInterval(kHintIntervalOutside);
    tmrHintTimerTag = THoverState::Left;
}

void TfrmMain::pbTableMouseMove(QObject* sender, Qt::KeyboardModifiers, int x, int y)
{
    if (sender == pbTable && std::abs(LastX - x) <= kPointerJitter && std::abs(LastY - y) <= kPointerJitter)
        return;
    const QPoint screenPoint = pbTable->mapToGlobal(QPoint(x, y));
    if (m_hintForm && m_hintForm->IsShown() && !m_hintForm->Bounds().contains(screenPoint) && Table)
        Table->ShowDetails(-1, false, screenPoint);
    // After a key press only the pointer itself brings the popup back.
    if (sender == pbTable || tmrHintTimerTag != THoverState::Keyboard)
        tmrHintTimerTag = THoverState::Moved;
    LastX = x;
    LastY = y;
    const std::uint8_t n = Table ? Table->ElementAt(x, y) : 0;
    if (n == HoveredElement)
        return;
    const bool highlightGoes = HoveredElement != 0;
    if (highlightGoes) {
        Table->SetHighlighted(HoveredElement, m_sheetHighlights.contains(HoveredElement));
        pbTable->setCursor(Qt::ArrowCursor);
        // A real move of the pointer makes the window system report what now
        // lies under it, which brings the highlight to the right cell after
        // the table changed beneath a resting pointer. A move the paint box
        // reported is such a move already.
        SystemPointer& pointer = systemPointer();
        if (sender != pbTable && pointer.canWarp()) {
            const QPoint p = pointer.pos();
            pointer.setPos(QPoint(p.x() - 1, p.y()));
            pointer.setPos(p);
        }
    }
    if (n != 0) {
        Table->SetHighlighted(n, true);
        pbTable->setCursor(LinksEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    HoveredElement = n;
    // Some window systems (X11) report no move for the nudge, so the move it
    // stands for is made here at once. A move the paint box reported already
    // is where the pointer is; the window's own follow-up goes no further.
    if (highlightGoes && sender != pbTable && sender != this)
        FollowPointer();
}

void TfrmMain::FollowPointer()
{
    // A pointer on the popup would move over the popup, not over the table.
    const QPoint p = systemPointer().pos();
    if (m_hintForm && m_hintForm->IsShown() && m_hintForm->Bounds().contains(p))
        return;
    const QPoint inTable = pbTable->mapFromGlobal(p);
    if (pbTable->rect().contains(inTable))
        pbTableMouseMove(this, Qt::NoModifier, inTable.x(), inTable.y());
}

void TfrmMain::HidePopupLeftBehind()
{
    // A popup the keyboard asked for stands beside its cell, wherever the
    // pointer is; on the settings page the popup is only a preview.
    if (!Table || !m_hintForm || !m_hintForm->IsShown() || m_keyboardPopupElement != 0
        || (m_hintWindow && !m_hintWindow->isWindow()))
        return;
    const QPoint p = systemPointer().pos();
    const QRect table(pbTable->mapToGlobal(QPoint(0, 0)), pbTable->size());
    if (!table.contains(p) && !m_hintForm->Bounds().contains(p))
        Table->ShowDetails(-1, false, p);
}

void TfrmMain::tmrHintTimerTimer()
{
    // Whatever the pointer did since the last tick, the window system may not
    // have told the table: a jump onto another window, or off the popup.
    HidePopupLeftBehind();
    if (tmrHintTimerTag == THoverState::Moved) {
        tmrHintTimerTag = THoverState::Resting;
        return;
    }
    const bool popupShown = m_hintForm && m_hintForm->IsShown();
    if (tmrHintTimerTag == THoverState::Resting && !popupShown) {
        const QPoint p = systemPointer().pos();
        const QPoint c = pbTable->mapFromGlobal(p);
        const int n = Table ? Table->ElementAt(c.x(), c.y()) : 0;
        const TChemicalElement* element = n ? Table->GetElement(n) : nullptr;
        if (element && element->Graphics() && element->Graphics()->Visible()) {
            pbTableMouseMove(tmrHintTimer, Qt::NoModifier, c.x(), c.y());
            Table->ShowDetails(n, true, p);
            m_keyboardPopupElement = 0;
            GiveFocusBack();
        }
        return;
    }
    const QPoint p = systemPointer().pos();
    if (HoveredElement != 0 && !frameGeometry().contains(p)) {
        Table->SetHighlighted(HoveredElement, m_sheetHighlights.contains(HoveredElement));
        pbTable->setCursor(Qt::ArrowCursor);
        HoveredElement = 0;
        if (m_hintForm && m_hintForm->IsShown() && !m_hintForm->Bounds().contains(p))
            Table->ShowDetails(-1, false, p);
    }
}

void TfrmMain::GiveFocusBack()
{
    // Only take the focus back from a window of this program; while another
    // program or a modal window of this one is active, the focus stays there.
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == this || QApplication::activeModalWidget())
        return;
    activateWindow();
}

void TfrmMain::pbTableClick()
{
    if (!Table)
        return;
    const int n = Table->ElementAt(LastX, LastY);
    if (n != 0) {
        OpenElementLink(n);
        return;
    }
    const TRect hydrogen = Table->GetElementRect(1);
    if (LastY < hydrogen.Top && Settings->GroupNames == kGroupNamesToggleByClick) {
        Table->GroupCaptionStyle = Table->GroupCaptionStyle >= kLastClickStyle
            ? kFirstClickStyle
            : std::uint8_t(Table->GroupCaptionStyle + 1);
        pbTable->update();
    }
}

void TfrmMain::OpenElementLink(int n)
{
    if (m_hintForm && m_hintForm->IsShown())
        m_hintForm->SetShown(false, false);
    OpenLink(ElementArticleUrl(n, Settings->WikipediaPrintView, Table ? Table->Edition() : TDataEdition::Standard),
             true);
}
