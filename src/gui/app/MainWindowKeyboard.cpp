// The main window for the keyboard: the tab order through the toolbar into
// the table, the search shortcuts, and what the table's keys ask of the window.
#include "gui/app/MainWindow.h"

#include "core/data/TextRules.h"
#include "core/table/DetailsPopup.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/ColoringBar.h"
#include "gui/app/ImageButton.h"
#include "gui/app/PaintBox.h"

#include <QCursor>
#include <QKeySequence>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include <utility>

// Connects the controls, which must already exist, to the keyboard and answers the requests that
// TTableKeyboard sends back through the host interface. SetUpKeyboard is meant to run once,
// because a second set of shortcuts for the same keys would make them ambiguous in Qt. The popup
// methods share two fields: m_keyboardPopupElement holds the element whose popup was asked for by
// key, and tmrHintTimerTag is set to Keyboard so that the hover timer leaves that popup alone.
// Searching and zooming act on the search box and the table directly.
void TfrmMain::SetUpKeyboard()
{
    m_keyboard = new TTableKeyboard(pbTable, *this);
    pbTable->setAccessibleName(QStringLiteral("Periodensystem"));

    imgCancelSearch->setAccessibleName(QStringLiteral("Suche löschen"));
    imgCancelSearch->setToolTip(QStringLiteral("Suche löschen"));
    imgSettings->setAccessibleName(QStringLiteral("Einstellungen"));
    imgSettings->setToolTip(QStringLiteral("Einstellungen"));
    lblWikipediaLink->setAccessibleName(lblWikipediaLink->text());
    edtSearch->setAccessibleName(QStringLiteral("Element suchen"));
    // Their labels stand apart from them, with leading blanks.
    for (auto [box, label] : {std::pair{chbFullName, lblFullName}, std::pair{chbAtomicMass, lblAtomicMass}}) {
        box->setAccessibleName(label->text().trimmed());
        label->setAccessibleName(label->text().trimmed());
        // A screen reader then knows which box the label names.
        label->setBuddy(box);
    }

    setTabOrder(edtSearch, imgCancelSearch);
    setTabOrder(imgCancelSearch, imgSettings);
    setTabOrder(imgSettings, lblWikipediaLink);
    // Each control is chained behind the one before it, so two colouring controls A and B give
    // link, A, B, table. With no controls, the table follows the link directly.
    QWidget* previous = lblWikipediaLink;
    for (QWidget* control : pnlColoring->tabOrder()) {
        setTabOrder(previous, control);
        previous = control;
    }
    setTabOrder(previous, pbTable);

    const auto focusSearch = [this] {
        edtSearch->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the next typed character replaces it.
        edtSearch->selectAll();
    };
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::Find), QKeySequence(Qt::Key_F3)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, focusSearch);

    // Ctrl+Plus also as Ctrl+= where the plus needs Shift, and on the number pad.
    const struct {
        QKeySequence keys;
        int step;
    } zoomKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1},
        {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1},
        {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 0},
        {QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0), 0},
    };
    for (const auto& zoom : zoomKeys) {
        auto* shortcut = new QShortcut(zoom.keys, this);
        shortcut->setObjectName(QStringLiteral("scZoom%1").arg(zoom.step));
        // The step is captured by value because zoomKeys is gone by the time a shortcut fires.
        connect(shortcut, &QShortcut::activated, this, [this, step = zoom.step] { ZoomCellTexts(step); });
    }
}

// Changes only the table's cell style and leaves the settings as they are. A step is added to a
// copy of the style, which reaches the table only if the size really differs.
void TfrmMain::ZoomCellTexts(int step)
{
    if (!Table)
        return;
    TCellStyle style = Table->CellStyle();
    if (step == 0) {
        style.SizeSteps = 0;
    } else {
        // Steps beyond the smallest or largest size would only have to be undone.
        const int before = style.LargestFontSize();
        // At a size limit LargestFontSize stays the same although SizeSteps has changed. Returning
        // here drops the copy, so ten presses at the limit don't need ten presses back.
        style.SizeSteps += step;
        if (style.LargestFontSize() == before)
            return;
    }
    // Catches a reset when SizeSteps is already 0, which then costs no repaint.
    if (style == Table->CellStyle())
        return;
    Table->SetCellStyle(style);
    pbTable->update();
}

void TfrmMain::UpdateSearchFeedback()
{
    const QString text = edtSearch->text();
    // The hint "Suchtext eingeben" is real text in the box, so it has to be told apart from a
    // search here.
    const bool searching = Table && text != QStringLiteral("Suchtext eingeben") && !isBlankText(text);
    const int matches = searching ? Table->VisibleCount() : 0;
    edtSearch->setToolTip(matches > 0 ? QStringLiteral("%1 Treffer").arg(matches) : QString());
}

TPerodicTable* TfrmMain::KeyboardTable() const
{
    return Table.get();
}

// The popup goes away whichever way it was brought up, and the pointer has to move before hovering
// can show one again.
void TfrmMain::KeyboardUsed()
{
    HideDetails();
    tmrHintTimerTag = THoverState::Keyboard;
}

void TfrmMain::OpenElementArticle(int n)
{
    OpenElementLink(n);
}

void TfrmMain::ShowDetailsBeside(int n, const QPoint& screenPoint)
{
    if (!Table)
        return;
    Table->ShowDetails(n, true, screenPoint);
    // Recorded even if no popup came up, which is why DetailsShownFor also asks the popup whether
    // it is shown.
    m_keyboardPopupElement = n;
    tmrHintTimerTag = THoverState::Keyboard;
}

bool TfrmMain::DetailsShownFor(int n) const
{
    return m_hintForm && m_hintForm->IsShown() && m_keyboardPopupElement == n;
}

// Returns true only when a popup was showing and has been told to hide. The keyboard's element is
// forgotten in either case, so it can't be matched with a later popup.
bool TfrmMain::HideDetails()
{
    m_keyboardPopupElement = 0;
    if (!Table || !m_hintForm || !m_hintForm->IsShown())
        return false;
    Table->ShowDetails(-1, false, QCursor::pos());
    return true;
}

void TfrmMain::ActivateDetails(TDetailsAction action)
{
    // Cleared before the action runs, so from then on the popup no longer counts as the one the
    // keyboard asked for.
    m_keyboardPopupElement = 0;
    if (m_detailsActions)
        m_detailsActions(action);
}

// The box has to be entered before the text goes in, so edtSearchEnter runs first, either through
// the focus event or by the direct call below. The flag keeps it from running a second time.
void TfrmMain::StartSearchWith(const QString& text)
{
    edtSearch->setFocus(Qt::OtherFocusReason);
    // Without an active window the box gets no focus event, yet it is entered.
    if (!m_searchEntered) {
        m_searchEntered = true;
        edtSearchEnter();
    }
    edtSearch->insert(text);
}
