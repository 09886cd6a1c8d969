#include "gui/app/MainWindow.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/TextRules.h"
#include "core/platform/Fonts.h"
#include "core/platform/ShellOpen.h"
#include "core/platform/SystemPointer.h"
#include "core/platform/Types.h"
#include "core/platform/Version.h"
#include "core/platform/WorkArea.h"
#include "core/settings/SettingsEffects.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/DetailsPopup.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TableWarmUp.h"
#include "gui/app/ColoringBar.h"
#include "gui/app/ImageButton.h"
#include "gui/app/PaintBox.h"
#include "gui/app/ToolbarIcons.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/BrowserWindow.h"
#include "gui/views/DataSheet.h"
#include "gui/views/HintForm.h"
#include "gui/views/LoadProgress.h"
#include "gui/views/TrendChartWindow.h"
#include "gui/widgets/AnchorLayout.h"
#include "gui/widgets/LinkLabel.h"
#include "gui/widgets/PlainText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const QSize kDesignClientSize(934, 570);
const QSize kMinimumSize(500, 280);
constexpr int kToolbarHeight = 25;
const QRect kTableDesignRect(0, kToolbarHeight, 926, 544);
// A slider that moves writes the kept settings once it has come to rest.
constexpr int kKeepColoringDelayMs = 1000;
// The colouring's controls keep off the cells' highlight frames.
constexpr int kColoringMargin = 6;

// The toolbar's picture: one column whose grey runs from 94 at the top to 239 at the bottom.
constexpr int kGradientTop = 94;
constexpr int kGradientBottom = 239;

// The hover timer's interval until the pointer first enters the table.
constexpr int kHintIntervalOverTable = 150;

// The settings dialog previews the cell of bismuth.
constexpr int kSettingsPreviewElement = 83;

const QString kSearchPlaceholder = QStringLiteral("Suchtext eingeben");
const QColor kSearchIdleColor(0x80, 0x80, 0x80);
const QColor kSearchFocusColor(0, 0, 0);

QImage toolbarGradient()
{
    QImage image(1, kToolbarHeight, QImage::Format_RGB32);
    for (int y = 0; y < kToolbarHeight; ++y) {
        const int grey = roundHalfEven(kGradientTop + double(kGradientBottom - kGradientTop) * y / (kToolbarHeight - 1));
        image.setPixel(0, y, qRgb(grey, grey, grey));
    }
    return image;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, int width = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // Room below the line for descenders drawn without hinting at a fractional scale.
    label->setContentsMargins(0, 0, 0, 1);
    label->adjustSize();
    label->move(at);
    if (width > 0)
        label->resize(width, label->height());
    return label;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, QPoint at)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(QRect(at, QSize(13, 14)));
    box->setChecked(true);
    return box;
}
}

namespace {
// What the window sets up on its table beyond what the table starts with.
void prepareTable(TPerodicTable& table, const TTabulonSettings& settings)
{
    table.SetNoMatchNote(true);
    table.SetLegendReserve(TPerodicTable::kLegendChoiceReserve);
    table.SetLegend(settings.ShowLegend, table.CellStyle().Colors);
}
}

TfrmMain::TfrmMain(QWidget* parent) : QWidget(parent)
{
    // The table as it starts without kept settings, which are only read
    // later; with other settings the first drawing renders what differs.
    m_tableWarmUp = std::make_unique<TTableWarmUp>(
        kTableDesignRect.size(), [](TPerodicTable& table) { prepareTable(table, TTabulonSettings()); });
    CreateControls();
    SetUpKeyboard();
    CreateOutputControls();
    FormCreate();
    // A window that is not shown yet gets its resize event only when it is
    // shown; until then its controls follow its size from here.
    LayoutControls();
}

TfrmMain::~TfrmMain()
{
    // The table's keyboard asks this window about the table; it goes before
    // the window stops being one, or the focus leaving the dying paint box
    // would reach a half-destroyed host.
    delete m_keyboard;
    m_keyboard = nullptr;
    // Windows still open when the program ends keep their sizes as if closed;
    // they read the table until they are gone.
    if ((m_dataSheet && m_dataSheet->isVisible()) || (m_trendChart && m_trendChart->isVisible()))
        KeepWindowSettings();
    delete m_dataSheet;
    m_dataSheet = nullptr;
    delete m_trendChart;
    m_trendChart = nullptr;
    FormDestroy();
}

void TfrmMain::CreateControls()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Tabulon ") + QLatin1String(kTabulonVersion));
    setFont(windowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(face);
    setAutoFillBackground(true);
    resize(kDesignClientSize);
    setMinimumSize(kMinimumSize);

    constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    m_layout = new TAnchorLayout(this, kDesignClientSize);
    pbTable = new TPaintBox(this);
    pbTable->setObjectName(QStringLiteral("pbTable"));
    m_layout->addAnchored(pbTable, kTableDesignRect, kAllEdges);

    pnlToolbar = new QWidget(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    m_layout->addAnchored(pnlToolbar, QRect(0, 0, kDesignClientSize.width(), kToolbarHeight),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    m_toolbarLayout = new TAnchorLayout(pnlToolbar, pnlToolbar->size());

    imgToolbar = new QLabel(pnlToolbar);
    imgToolbar->setObjectName(QStringLiteral("imgToolbar"));
    imgToolbar->setPixmap(QPixmap::fromImage(toolbarGradient()));
    imgToolbar->setScaledContents(true);
    m_toolbarLayout->addAnchored(imgToolbar, pnlToolbar->rect(), kAllEdges);

    Label1 = makeLabel(pnlToolbar, "Label1", QStringLiteral("Element suchen:"), {8, 6});

    edtSearch = new QLineEdit(kSearchPlaceholder, pnlToolbar);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setGeometry(93, 3, 132, 21);
    SetSearchFontColor(false);

    imgCancelSearch = new TImageButton(paintClearSearchIcon, pnlToolbar);
    imgCancelSearch->setObjectName(QStringLiteral("imgCancelSearch"));
    imgCancelSearch->setGeometry(225, 3, 21, 21);

    chbFullName = makeCheckBox(pnlToolbar, "chbFullName", {252, 6});
    m_toolbarLayout->addAnchored(chbFullName, Qt::LeftEdge | Qt::BottomEdge);
    lblFullName = makeLabel(pnlToolbar, "lblFullName", QStringLiteral("  Voller Name"), {264, 6});
    lblFullName->installEventFilter(this);

    chbAtomicMass = makeCheckBox(pnlToolbar, "chbAtomicMass", {332, 6});
    m_toolbarLayout->addAnchored(chbAtomicMass, Qt::LeftEdge | Qt::BottomEdge);
    lblAtomicMass = makeLabel(pnlToolbar, "lblAtomicMass", QStringLiteral("  Atommasse"), {344, 6}, 61);
    lblAtomicMass->installEventFilter(this);
    m_toolbarLayout->addAnchored(lblAtomicMass, Qt::LeftEdge | Qt::TopEdge, TAnchorRule::GrowToText);

    imgSettings = new TImageButton(paintSettingsIcon, pnlToolbar);
    imgSettings->setObjectName(QStringLiteral("imgSettings"));
    imgSettings->setGeometry(411, 3, 21, 21);

    lblDataSource = makeLabel(pnlToolbar, "lblDataSource", QStringLiteral("Datenquelle:"), {728, 6});
    m_toolbarLayout->addAnchored(lblDataSource, Qt::RightEdge | Qt::BottomEdge);

    lblWikipediaLink = new TLinkLabel(QStringLiteral("Wikipedia - Periodensystem"), pnlToolbar,
                                      [this](QObject*) { lblWikipediaLinkClick(); });
    lblWikipediaLink->setObjectName(QStringLiteral("lblWikipediaLink"));
    // Room below the line for descenders drawn without hinting at a fractional scale.
    lblWikipediaLink->setContentsMargins(0, 0, 0, 1);
    lblWikipediaLink->adjustSize();
    lblWikipediaLink->setGeometry(795, 6, 131, lblWikipediaLink->height());
    // Where the font in use is wider than the 131 pixels allow for, the link
    // grows to the left, keeping its distance to the right edge.
    m_toolbarLayout->addAnchored(lblWikipediaLink, Qt::RightEdge | Qt::BottomEdge, TAnchorRule::GrowToText);

    // Above the table, where its legend area lies.
    pnlColoring = new TColoringBar(this);
    tmrKeepColoring = new QTimer(this);
    tmrKeepColoring->setObjectName(QStringLiteral("tmrKeepColoring"));
    tmrKeepColoring->setSingleShot(true);
    tmrKeepColoring->setInterval(kKeepColoringDelayMs);

    tmrHintTimer = new QTimer(this);
    tmrHintTimer->setObjectName(QStringLiteral("tmrHintTimer"));
    tmrHintTimer->setInterval(kHintIntervalOverTable);

    setTabOrder(chbFullName, chbAtomicMass);
    setTabOrder(chbAtomicMass, edtSearch);
    // The search box must not start with the focus, or its placeholder would vanish.
    chbFullName->setFocus();

    FitToWorkArea();

    connect(pbTable, &TPaintBox::paint, this, &TfrmMain::pbTablePaint);
    connect(pbTable, &TPaintBox::painted, this, &TfrmMain::tablePainted);
    connect(pbTable, &TPaintBox::mouseEnter, this, &TfrmMain::pbTableMouseEnter);
    connect(pbTable, &TPaintBox::mouseLeave, this, &TfrmMain::pbTableMouseLeave);
    connect(pbTable, &TPaintBox::mouseMove, this, [this](Qt::KeyboardModifiers shift, int x, int y) {
        pbTableMouseMove(pbTable, shift, x, y);
    });
    connect(pbTable, &TPaintBox::click, this, &TfrmMain::pbTableClick);
    connect(tmrHintTimer, &QTimer::timeout, this, &TfrmMain::tmrHintTimerTimer);
    connect(edtSearch, &QLineEdit::textChanged, this, &TfrmMain::edtSearchChange);
    connect(imgCancelSearch, &TImageButton::clicked, this, &TfrmMain::imgCancelSearchClick);
    connect(imgSettings, &TImageButton::clicked, this, &TfrmMain::imgSettingsClick);
    connect(chbFullName, &QCheckBox::clicked, this, &TfrmMain::chbDrawOptionsClick);
    connect(chbAtomicMass, &QCheckBox::clicked, this, &TfrmMain::chbDrawOptionsClick);
    connect(pnlColoring, &TColoringBar::coloringChanged, this, &TfrmMain::pnlColoringChange);
    connect(tmrKeepColoring, &QTimer::timeout, this, &TfrmMain::KeepColoring);
    for (TImageButton* button : {imgCancelSearch, imgSettings}) {
        connect(button, &TImageButton::mouseEnter, this, [this, button] { imgCancelSearchMouseEnter(button); });
        connect(button, &TImageButton::mouseLeave, this, [this, button] { imgCancelSearchMouseLeave(button); });
        connect(button, &TImageButton::mouseDown, this, [this, button] { imgCancelSearchMouseDown(button); });
        connect(button, &TImageButton::mouseUp, this, [this, button] { imgCancelSearchMouseUp(button); });
    }
    edtSearch->installEventFilter(this);
}

void TfrmMain::FormCreate()
{
    Settings = std::make_unique<TTabulonSettings>();
    try {
        Table = std::make_unique<TPerodicTable>(&pbTable->canvas(), clBtnFace, loBuiltIn, TfrmLoadProgress::factory());
    } catch (const ETabulonError& error) {
        // Without its table the window can still be shown and closed; every
        // handler checks for the table.
        showPlainCritical(nullptr, QStringLiteral("Tabulon"), error.message());
    }
    if (Table)
        prepareTable(*Table, *Settings);
    chbDrawOptionsClick();
    LoadKeptSettings();
    tmrHintTimer->start();
}

void TfrmMain::FormDestroy()
{
    if (tmrKeepColoring->isActive()) {
        tmrKeepColoring->stop();
        KeepColoring();
    }
    m_tableWarmUp.reset();
    tmrHintTimer->stop();
    if (Table)
        Table->SetDetailsPopup(nullptr);
    Table.reset();
    Settings.reset();
}

void TfrmMain::SetHintForm(DetailsPopup* popup, TfrmHintForm* window)
{
    m_hintForm = popup;
    m_hintWindow = popup ? window : nullptr;
    if (Table)
        Table->SetDetailsPopup(popup);
}

void TfrmMain::FitToWorkArea()
{
    const QRect area = screenWorkArea();
    if (area.isEmpty())
        return;
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QRect fitted = fitIntoWorkArea(size(), margins, area, minimumSize());
    resize(fitted.size());
    move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only now is the window system's frame known; the first placement
    // counted none.
    if (!m_fittedWithFrame && !event->spontaneous()) {
        m_fittedWithFrame = true;
        if (!screenWorkArea().contains(frameGeometry()))
            FitToWorkArea();
    }
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControls();
}

void TfrmMain::LayoutControls()
{
    m_layout->arrange();
    m_toolbarLayout->arrange();
    pnlToolbarResize();
    FormResize();
}

void TfrmMain::FormResize()
{
    pbTable->fitCanvas(clBtnFace);
    if (Table)
        Table->SetSize(pbTable->width(), pbTable->height());
    PlaceColoringBar();
    pbTable->update();
}

void TfrmMain::PlaceColoringBar()
{
    if (!Table) {
        pnlColoring->hide();
        return;
    }
    const TRect area = Table->LegendArea();
    const int width = area.width() - 2 * kColoringMargin;
    const int height = width >= pnlColoring->minimumWidthNeeded() ? pnlColoring->arrange(width) : 0;
    // The band must leave the key a row of its own.
    const bool fits = height > 0 && height + 2 * kColoringMargin < area.height() / 2;
    pnlColoring->setVisible(fits);
    // One row takes the reserve that the data tool's pictures keep as well.
    Table->SetLegendReserve(fits ? std::max(TPerodicTable::kLegendChoiceReserve, height + kColoringMargin) : 0);
    if (fits)
        pnlColoring->setGeometry(pbTable->x() + area.Left + kColoringMargin, pbTable->y() + area.Top + kColoringMargin,
                                 width, height);
}

void TfrmMain::pbTablePaint()
{
    if (m_tableWarmUp) {
        m_tableWarmUp->HandOver(pbTable->canvas());
        // Its thread ends after the table is shown.
        QMetaObject::invokeMethod(this, [this] { m_tableWarmUp.reset(); }, Qt::QueuedConnection);
    }
    if (Table)
        Table->Draw();
}

void TfrmMain::pnlToolbarResize()
{
    int leftControlsRight = lblAtomicMass->x() + lblAtomicMass->width();
    // The buttons right of the gear go where the window is too narrow for
    // them whole; their keys stay.
    for (QWidget* button : {static_cast<QWidget*>(btnDataSheet), static_cast<QWidget*>(btnPrint),
                            static_cast<QWidget*>(btnSavePicture)}) {
        if (!button)
            continue;
        const int right = button->x() + button->width();
        button->setVisible(right <= pnlToolbar->width());
        if (button->isVisibleTo(pnlToolbar))
            leftControlsRight = std::max(leftControlsRight, right);
    }
    lblDataSource->setVisible(leftControlsRight < lblDataSource->x());
    lblWikipediaLink->setVisible(leftControlsRight < lblWikipediaLink->x());
}

void TfrmMain::lblWikipediaLinkClick()
{
    OpenLink(OverviewArticleUrl(), false);
}

void TfrmMain::imgSettingsClick()
{
    // A fresh dialog at every opening; it frees itself once it has closed.
    auto* dialog = new TfrmSettingsDialog(this, m_hintWindow);
    dialog->SetPreviewElement(Table ? Table->GetElement(kSettingsPreviewElement) : nullptr);
    // The dialog opens on what the table shows and the hover timer does,
    // so that confirming it untouched changes nothing.
    if (Table)
        dialog->LoadSettings(*Settings,
                             SettingsInForce(*Settings, *Table, m_confirmedHintDelay.value_or(kStandardHoverTick)));
    else
        dialog->LoadSettings(*Settings);
    const bool keptBefore = Settings->Persist;
    dialog->SetConfirmation([this, dialog, keptBefore](const TTabulonSettings& chosen) {
        return KeepSettings(chosen, keptBefore, dialog);
    });
    if (dialog->exec() == TfrmSettingsDialog::mrOk)
        ApplySettings();
}

void TfrmMain::ShowDataEdition(TDataEdition edition)
{
    if (!Table || Table->Edition() == edition)
        return;
    // The popup shows the texts of the old data; the next rest brings it back.
    if (m_hintForm && m_hintForm->IsShown())
        m_hintForm->SetShown(false, false);
    try {
        Table->ReloadElementData(edition);
    } catch (const ETabulonError& error) {
        showPlainCritical(this, QStringLiteral("Tabulon"), error.message());
        return;
    }
    const QString text = edtSearch->text();
    Table->ApplySearch(text != kSearchPlaceholder ? text : QString());
    if (m_dataSheet)
        m_dataSheet->Reload();
    if (m_trendChart)
        m_trendChart->update();
    pbTable->update();
}

void TfrmMain::GrowControl(QWidget* control, int n)
{
    if (!control)
        return;
    const QRect r = control->geometry();
    control->setGeometry(r.x() - n, r.y() - n, r.width() + n, r.height() + n);
}

void TfrmMain::imgCancelSearchMouseEnter(QWidget* sender)
{
    GrowControl(sender, 1);
}

void TfrmMain::imgCancelSearchMouseLeave(QWidget* sender)
{
    GrowControl(sender, -1);
}

void TfrmMain::imgCancelSearchMouseDown(QWidget* sender)
{
    GrowControl(sender, -1);
}

void TfrmMain::imgCancelSearchMouseUp(QWidget* sender)
{
    GrowControl(sender, 1);
}

void TfrmMain::SetSearchFontColor(bool focused)
{
    QPalette colours = edtSearch->palette();
    colours.setColor(QPalette::Text, focused ? kSearchFocusColor : kSearchIdleColor);
    edtSearch->setPalette(colours);
}

void TfrmMain::edtSearchChange()
{
    const QString text = edtSearch->text();
    if (Table)
        Table->ApplySearch(text != kSearchPlaceholder ? text : QString());
    pbTableMouseMove(edtSearch, Qt::NoModifier, 0, 0);
    UpdateSearchFeedback();
}

void TfrmMain::edtSearchEnter()
{
    SetSearchFontColor(true);
    if (edtSearch->text() == kSearchPlaceholder)
        edtSearch->setText(QString());
}

void TfrmMain::edtSearchExit()
{
    SetSearchFontColor(false);
    if (isBlankText(edtSearch->text()))
        edtSearch->setText(kSearchPlaceholder);
}

bool TfrmMain::edtSearchKeyPress(int key)
{
    if (key != Qt::Key_Escape)
        return false;
    // The keyboard stays where it is, so that the next letters typed start a
    // new search; the cross, clicked with the mouse, leaves the box.
    if (!edtSearch->hasFocus()) {
        imgCancelSearchClick();
        return true;
    }
    edtSearch->setText(QString());
    return true;
}

void TfrmMain::imgCancelSearchClick()
{
    const bool hadFocus = edtSearch->hasFocus();
    edtSearch->setText(QString());
    if (hadFocus)
        chbFullName->setFocus(Qt::TabFocusReason);
    // Leaving the box puts the placeholder back; when no focus change did
    // that, the box is left here directly.
    if (!hadFocus || edtSearch->text() != kSearchPlaceholder)
        edtSearchExit();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lblFullName || watched == lblAtomicMass) && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        watched == lblFullName ? lblFullNameClick() : lblAtomicMassClick();
        return true;
    }
    if (watched == edtSearch) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Coming back from a context menu or another program is no entering.
            if (!m_searchEntered) {
                m_searchEntered = true;
                edtSearchEnter();
            }
            break;
        case QEvent::FocusOut: {
            // A context menu or another program taking over is no leaving: the
            // box keeps its text and colour meanwhile, as the window keeps its
            // focused control.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                break;
            m_searchEntered = false;
            edtSearchExit();
            break;
        }
        case QEvent::KeyPress:
            if (edtSearchKeyPress(static_cast<QKeyEvent*>(event)->key()))
                return true;
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
