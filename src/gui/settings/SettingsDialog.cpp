/*
 * Builds the settings window in stages and carries values between a settings record and the pages
 * that edit it. The navigation tree comes first, then the pages, then the button bar, whose
 * pointer doubles as the mark that the pages are complete. Loading hands one record to the pages
 * in turn; saving gathers their values in a copy, lets a callback refuse it, and then overwrites
 * the record. Saving and cancelling both end in done(), which hides the window and schedules its
 * deletion. The hint form is hosted from showing until hiding.
 */
#include "gui/settings/SettingsDialog.h"

#include "core/platform/Fonts.h"
#include "core/settings/TabulonSettings.h"
#include "gui/settings/pages/AutoUpdatePage.h"
#include "gui/settings/pages/ColorsPage.h"
#include "gui/settings/pages/DesignOptionsPage.h"
#include "gui/settings/pages/ElementDesignPage.h"
#include "gui/settings/pages/InternetlinksPage.h"
#include "gui/settings/pages/MiscOptionsPage.h"
#include "gui/settings/pages/PopupWindowPage.h"
#include "gui/settings/pages/TableCaptionsPage.h"
#include "gui/settings/pages/ViewPage.h"
#include "gui/views/HintForm.h"
#include "gui/widgets/AnchorLayout.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr QSize kClientSize(579, 358);
constexpr int kButtonBarHeight = 40;
constexpr int kTreeWidth = 150;
constexpr int kSplitterWidth = 3;
constexpr int kTreeIndent = 19;
constexpr int kTreeRowHeight = 18;

}

TfrmSettingsDialog::TfrmSettingsDialog(QWidget* owner, TfrmHintForm* hintForm, TPageBuilding building)
    : QDialog(owner), m_hintForm(hintForm)
{
    setObjectName(QStringLiteral("frmSettingsDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    setFont(windowFont());

    // The width adds up tree, splitter handle and smallest page, 150 + 3 + the page's minimum; the
    // height adds the 40 pixels of the button bar.
    setMinimumSize(kTreeWidth + kSplitterWidth + TSettingsPage::kMinimumSize.width(),
                   TSettingsPage::kMinimumSize.height() + kButtonBarHeight);
    resize(kClientSize);
    // With WhenShown the tree, the pages and the bar are still null after this, so methods that
    // need them call BuildNavigation or BuildPages first.
    if (building == TPageBuilding::AtOnce)
        BuildPages();
}

TfrmSettingsDialog::~TfrmSettingsDialog()
{
    // The popup outlives the dialog, and the page's scroll area would delete it.
    if (m_popupWindow)
        m_popupWindow->ReleaseHintForm();
}

// Counts depth first, a parent before its children: "Darstellungsoptionen" is 0, its five children
// are 1 to 5, "Verschiedene Optionen" is 6 and its children are 7 and 8. FPages uses the same
// numbers. A null or foreign node matches nothing and gives -1.
int TfrmSettingsDialog::NodeIndex(const QTreeWidgetItem* node)
{
    BuildNavigation();
    int index = 0;
    for (QTreeWidgetItemIterator it(trvNavigation); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

QTreeWidgetItem* TfrmSettingsDialog::NodeAt(int index)
{
    BuildNavigation();
    if (index < 0)
        return nullptr;
    QTreeWidgetItemIterator it(trvNavigation);
    for (int i = 0; *it && i < index; ++i)
        ++it;
    // An index past the end stops the loop on the iterator's null item, so NodeAt(9) with nine
    // nodes returns nullptr.
    return *it;
}

const TChemicalElement* TfrmSettingsDialog::PreviewElement() const
{
    // Being const, this getter cannot build the pages as PreviewImage does, so it answers null
    // until they exist.
    return m_elementDesign ? m_elementDesign->PreviewElement() : nullptr;
}

const QImage& TfrmSettingsDialog::PreviewImage()
{
    BuildPages();
    return m_elementDesign->PreviewImage();
}

QString TfrmSettingsDialog::SelectedFontName() const
{
    return m_elementDesign ? m_elementDesign->SelectedFontName() : QString();
}

int TfrmSettingsDialog::SelectedFontSize() const
{
    return m_elementDesign ? m_elementDesign->SelectedFontSize() : 0;
}

// ---------------------------------------------------------------------------
// Creating the window

void TfrmSettingsDialog::BuildNavigation()
{
    // The tree pointer is set within CreateWindow, before FormCreate adds the nodes, so a nested
    // call made meanwhile returns here instead of building a second tree.
    if (trvNavigation)
        return;
    CreateWindow();
    FormCreate();
}

void TfrmSettingsDialog::CreateWindow()
{
    splNaviSeparator = new QSplitter(Qt::Horizontal, this);
    splNaviSeparator->setObjectName(QStringLiteral("splNaviSeparator"));
    splNaviSeparator->setHandleWidth(kSplitterWidth);
    splNaviSeparator->setChildrenCollapsible(false);
    splNaviSeparator->setOpaqueResize(true);

    // Created first, so that it comes first in the focus order.
    trvNavigation = new QTreeWidget(splNaviSeparator);
    trvNavigation->setObjectName(QStringLiteral("trvNavigation"));
    trvNavigation->setAccessibleName(QStringLiteral("Bereiche der Einstellungen"));
    trvNavigation->setMinimumWidth(kTreeWidth);
    trvNavigation->setHeaderHidden(true);
    trvNavigation->setColumnCount(1);
    trvNavigation->setRootIsDecorated(false);
    trvNavigation->setItemsExpandable(false);
    trvNavigation->setExpandsOnDoubleClick(false);
    trvNavigation->setIndentation(kTreeIndent);
    trvNavigation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trvNavigation->setSelectionMode(QAbstractItemView::SingleSelection);
    trvNavigation->setSelectionBehavior(QAbstractItemView::SelectRows);
    trvNavigation->setAllColumnsShowFocus(true);
    trvNavigation->setUniformRowHeights(true);
    // The highlight of the chosen node spans the whole row, indentation included.
    trvNavigation->setStyleSheet(QStringLiteral("QTreeView { show-decoration-selected: 1; }"));

    pnlPages = new QWidget(splNaviSeparator);
    pnlPages->setObjectName(QStringLiteral("pnlPages"));
    pnlPages->setMinimumSize(TSettingsPage::kMinimumSize);
    // The pages sit in no layout of pnlPages; the filter on its resize events is what makes them
    // follow its size.
    pnlPages->installEventFilter(this);
    m_layout = new TAnchorLayout(this, kClientSize);
    // Anchored to all four edges, the splitter grows with the dialog and leaves the lowest 40
    // pixels to the button bar: 579 x 318 at the design size.
    m_layout->addAnchored(splNaviSeparator, QRect(0, 0, kClientSize.width(), kClientSize.height() - kButtonBarHeight),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    splNaviSeparator->addWidget(trvNavigation);
    splNaviSeparator->addWidget(pnlPages);
    // The tree keeps its width when the dialog is widened; the pages take the extra room.
    splNaviSeparator->setStretchFactor(0, 0);
    splNaviSeparator->setStretchFactor(1, 1);
    // At the design size the pages get 579 - 150 - 3 = 426 pixels.
    splNaviSeparator->setSizes({kTreeWidth, kClientSize.width() - kTreeWidth - kSplitterWidth});

    // Connected before the pages exist, which is harmless because the handler returns early until
    // the button bar has been created.
    connect(trvNavigation, &QTreeWidget::currentItemChanged, this, &TfrmSettingsDialog::trvNavigationChange);
    connect(trvNavigation, &QTreeWidget::itemCollapsed, this, &TfrmSettingsDialog::trvNavigationCollapsing);
}

void TfrmSettingsDialog::BuildPages()
{
    // CreateButtonBar sets this pointer after all entries of FPages are filled, so a bar that
    // exists means a complete set of pages.
    if (pnlButtons)
        return;
    // Creates pnlPages and m_layout, which the pages and the button bar need as parent and layout.
    BuildNavigation();
    const auto selectNode = [this](int node) { SelectNode(node); };
    // Created in the tree's order, which is the focus order; the page created
    // last lies on top as long as no node is selected.
    FPages[0] = new TDesignOptionsPage(pnlPages, selectNode);
    FPages[1] = new TTableCaptionsPage(pnlPages);
    // The typed pointer refers to the same page as the array entry, for calls that the common page
    // class does not cover; the same goes for the popup page below.
    FPages[2] = m_elementDesign = new TElementDesignPage(pnlPages);
    FPages[3] = new TColorsPage(pnlPages);
    FPages[4] = m_popupWindow = new TPopupWindowPage(pnlPages, m_hintForm);
    FPages[5] = new TViewPage(pnlPages);
    FPages[6] = new TMiscOptionsPage(pnlPages, selectNode);
    FPages[7] = new TAutoUpdatePage(pnlPages);
    FPages[8] = new TInternetlinksPage(pnlPages);
    // Controls made while the dialog is already on screen stay hidden unless told.
    for (TSettingsPage* page : FPages)
        page->show();
    WidenForText();
    // Built after the pages, so that its controls follow theirs in the focus order.
    CreateButtonBar();
    ArrangePages();
}

void TfrmSettingsDialog::WidenForText()
{
    // The largest shortage counts, not the sum: pages short by 0, 12 and 5 pixels give 12, and all
    // of them are widened by that amount.
    int shortBy = 0;
    for (const TSettingsPage* page : FPages)
        shortBy = qMax(shortBy, page->WidthShortOfText());
    if (shortBy == 0)
        return;
    // The font in use is wider than the one the pages were laid out for; the
    // pages get the room their texts need, also at the smallest size.
    const int pageWidth = TSettingsPage::kDesignSize.width() + shortBy;
    for (TSettingsPage* page : FPages)
        page->setMinimumWidth(pageWidth);
    pnlPages->setMinimumWidth(pageWidth);
    setMinimumWidth(kTreeWidth + kSplitterWidth + pageWidth);
    // The minimum alone would not enlarge a window that already exceeds it, so the present width
    // grows by the shortage too.
    resize(width() + shortBy, height());
}

void TfrmSettingsDialog::CreateButtonBar()
{
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    // At the design size the bar starts at 358 - 40 = 318. Without a top anchor it keeps its
    // height and moves with the bottom edge.
    m_layout->addAnchored(pnlButtons, QRect(0, kClientSize.height() - kButtonBarHeight, kClientSize.width(),
                                            kButtonBarHeight),
                          Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    // The bar has a layout of its own, so the rectangles below are relative to the bar and not to
    // the dialog.
    auto* bar = new TAnchorLayout(pnlButtons, QSize(kClientSize.width(), kButtonBarHeight));

    auto* bvlButtons = new QFrame(pnlButtons);
    bvlButtons->setObjectName(QStringLiteral("bvlButtons"));
    bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bar->addAnchored(bvlButtons, QRect(0, 0, kClientSize.width(), 2), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    chbBlockInternet = new QCheckBox(QStringLiteral("Zugriffe auf das Internet komplett sperren"), pnlButtons);
    chbBlockInternet->setObjectName(QStringLiteral("chbBlockInternet"));
    bar->addAnchored(chbBlockInternet, QRect(7, 13, 227, 17), Qt::LeftEdge | Qt::TopEdge, TAnchorRule::GrowToText);

    auto* btnOk = new QPushButton(QStringLiteral("Einstellungen speichern"), pnlButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    bar->addAnchored(btnOk, QRect(290, 7, 138, 27), Qt::TopEdge | Qt::RightEdge, TAnchorRule::GrowToText);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSettingsDialog::btnOkClick);

    auto* btnCancel = new QPushButton(QStringLiteral("Abbrechen"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Ends at 434 + 138 = 572, which leaves 7 pixels to the right edge; the right anchor keeps
    // that gap as the bar widens.
    bar->addAnchored(btnCancel, QRect(434, 7, 138, 27), Qt::TopEdge | Qt::RightEdge, TAnchorRule::GrowToText);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettingsDialog::btnCancelClick);

    // No button of the dialog answers Enter; a focused one takes the space bar.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Push buttons inside a QDialog are auto-default unless told otherwise. The search is
        // recursive and runs after the pages are built, so it reaches the buttons on the pages as
        // well.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    pnlButtons->show();
}

void TfrmSettingsDialog::ArrangePages()
{
    // Hidden pages get their resize events only when they are shown, so
    // their controls are placed here at once.
    for (TSettingsPage* page : FPages) {
        // pnlPages exists before the pages do, so a resize can arrive here while entries are still
        // null.
        if (!page)
            continue;
        // The pages lie on top of each other, each filling the whole area; which one is seen is
        // decided in trvNavigationChange.
        page->setGeometry(pnlPages->rect());
        page->Arrange();
    }
}

bool TfrmSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == pnlPages)
        ArrangePages();
    // The resize is observed and not consumed, so pnlPages still handles it itself.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Showing and closing

void TfrmSettingsDialog::FormCreate()
{
    // Qt paints every widget through a back buffer, so the preview cell
    // repaints without flicker as it is.
    const auto addNode = [](QTreeWidgetItem* node) {
        node->setSizeHint(0, QSize(0, kTreeRowHeight));
        return node;
    };
    // The order in which the nodes are created fixes their indices, and with them the page each
    // one opens. A node added or moved here needs the same change in FPages and kPageCount.
    auto* designOptions = addNode(new QTreeWidgetItem(trvNavigation, {QStringLiteral("Darstellungsoptionen")}));
    // "Ansicht" holds what the program offers beside the other pages.
    for (const char* text : {"Beschriftung", "Elemente", "Farben", "Popupfenster", "Ansicht"})
        addNode(new QTreeWidgetItem(designOptions, {QString::fromUtf8(text)}));
    auto* miscOptions = addNode(new QTreeWidgetItem(trvNavigation, {QStringLiteral("Verschiedene Optionen")}));
    for (const char* text : {"Automatische Updates", "Internetlinks / Browser"})
        addNode(new QTreeWidgetItem(miscOptions, {QString::fromUtf8(text)}));
    // Has to follow the last node, as it expands the items that exist at the time of the call.
    trvNavigation->expandAll();
}

void TfrmSettingsDialog::setVisible(bool visible)
{
    // Built before the window is, so that it is laid out as at once.
    if (visible)
        BuildNavigation();
    // The base class delivers the show event from within this call, so the pages are built in
    // showEvent, after the tree.
    QDialog::setVisible(visible);
}

void TfrmSettingsDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they must not run the opening steps again.
    if (!event->spontaneous())
        BuildPages();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmSettingsDialog::hideEvent(QHideEvent* event)
{
    // Minimising sends a spontaneous hide event, and the hint form stays with its page then.
    if (!event->spontaneous())
        FormHide();
    QDialog::hideEvent(event);
}

void TfrmSettingsDialog::FormShow()
{
    // Used without a null check: showEvent has built the pages before it calls this.
    m_popupWindow->HostHintForm();
    trvNavigation->setFocus(Qt::OtherFocusReason);
    // A node that is already current is kept. Otherwise node 0 is chosen, whose change signal
    // leaves just the first page visible.
    if (!trvNavigation->currentItem())
        SelectNode(0);
}

void TfrmSettingsDialog::FormHide()
{
    if (m_popupWindow)
        m_popupWindow->ReleaseHintForm();
}

void TfrmSettingsDialog::FormClose()
{
    // The deletion ends in a delete, so a dialog that is closed this way must have been created
    // with new.
    deleteLater();
}

void TfrmSettingsDialog::done(int result)
{
    // The base class goes first: it stores the result and hides the window, which releases the
    // hint form through hideEvent while the pages are still alive.
    QDialog::done(result);
    FormClose();
}

// QDialog also calls this when the window is closed from its title bar, so that route ends with
// mrCancel and not with Qt's own code 0.
void TfrmSettingsDialog::reject()
{
    done(mrCancel);
}

// The Enter key of the number pad carries KeypadModifier, so that bit is masked out; otherwise the
// key would go to the base class and miss the switch. Keys with Shift, Ctrl or Alt do go there.
void TfrmSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the dialog as "Abbrechen" does; Enter would otherwise
    // confirm it from wherever the focus is.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        btnCancelClick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Accepting the event without acting swallows the key, so it travels no further up to a
        // parent.
        event->accept();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Navigation

void TfrmSettingsDialog::SelectNode(int index)
{
    // An index outside the tree leaves the selection as it is. A valid one switches the page by
    // way of the tree's change signal, which stays silent when the node is already current.
    if (QTreeWidgetItem* node = NodeAt(index))
        trvNavigation->setCurrentItem(node);
}

void TfrmSettingsDialog::trvNavigationChange()
{
    const QTreeWidgetItem* node = trvNavigation->currentItem();
    // Without the bar the entries of FPages may still be null, and the loop below would
    // dereference them.
    if (!node || !pnlButtons)
        return;
    const int index = NodeIndex(node);
    // Node 6, for example, shows FPages[6] and hides the other eight; an index of -1 would hide
    // all nine.
    for (int k = 0; k < kPageCount; ++k)
        FPages[std::size_t(k)]->setVisible(k == index);
    if (index >= 0 && index < kPageCount)
        FPages[std::size_t(index)]->raise();
}

// The signal comes after the node has collapsed, so the node is opened again here rather than kept
// from closing.
void TfrmSettingsDialog::trvNavigationCollapsing(QTreeWidgetItem* node)
{
    // The tree always stays fully expanded.
    if (node)
        node->setExpanded(true);
}

// ---------------------------------------------------------------------------
// Loading and confirming

void TfrmSettingsDialog::SetPreviewElement(const TChemicalElement* element)
{
    BuildPages();
    // The popup refers to the preview element, so it gets the new one before
    // the old one goes.
    m_elementDesign->SetPreviewElement(element, [this](TChemicalElement* preview) {
        // The hint form may be null, in which case just the preview cell gets the element.
        if (m_hintForm)
            m_hintForm->LoadElement(preview);
    });
}

void TfrmSettingsDialog::LoadSettings(TTabulonSettings& settings)
{
    // The same record serves as the one to write and the one to display.
    LoadSettings(settings, settings);
}

void TfrmSettingsDialog::LoadSettings(TTabulonSettings& settings, const TTabulonSettings& shown)
{
    BuildPages();
    // A pointer is kept and not a copy, because btnOkClick writes through it later.
    FSettings = &settings;
    // The controls take their values from shown, which may differ from the record that saving
    // overwrites.
    for (TSettingsPage* page : FPages)
        page->Load(shown);
    // This check box belongs to the button bar and to no page, so it is loaded here and stored in
    // btnOkClick separately.
    chbBlockInternet->setChecked(shown.BlockInternet);
}

void TfrmSettingsDialog::SetConfirmation(std::function<bool(const TTabulonSettings& chosen)> confirm)
{
    // Replaces an earlier callback; an empty function means that saving goes ahead unasked.
    m_confirm = std::move(confirm);
}

void TfrmSettingsDialog::btnOkClick()
{
    // Without a loaded record there is nothing to write, and the dialog still closes with mrOk.
    if (FSettings) {
        // Starting from a copy of the record keeps the values that no page stores, and leaves the
        // record untouched if the callback refuses.
        TTabulonSettings chosen = *FSettings;
        for (const TSettingsPage* page : FPages)
            page->Store(chosen);
        chosen.BlockInternet = chbBlockInternet->isChecked();
        // Returning before done() keeps the dialog open with the user's entries still in the
        // controls.
        if (m_confirm && !m_confirm(chosen))
            return;
        *FSettings = chosen;
    }
    done(mrOk);
}

void TfrmSettingsDialog::btnCancelClick()
{
    // What was entered is dropped with the controls, as the record is written in btnOkClick alone.
    done(mrCancel);
}
