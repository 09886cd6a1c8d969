#include "settings/SettingsDialog.h"

#include "data/ChemicalElement.h"
#include "platform/Fonts.h"
#include "settings/ChooserDialogs.h"
#include "settings/ColorBox.h"
#include "settings/RadioGroup.h"
#include "settings/TabulonSettings.h"
#include "table/ElementGraphics.h"
#include "views/HintForm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr QSize kClientSize(579, 358);
constexpr QSize kPageDesignSize(426, 318);
constexpr QSize kPageMinimumSize(424, 310);
constexpr int kButtonBarHeight = 40;
constexpr int kTreeWidth = 150;
constexpr int kSplitterWidth = 3;
constexpr int kTreeIndent = 19;
constexpr int kTreeRowHeight = 18;
constexpr int kDetailItemHeight = 13;
constexpr int kFontButtonGap = 6;
constexpr int kFontButtonPageMargin = 7;
constexpr int kMaxDetailBits = 16;
// The link page "Verschiedene Optionen" is node 5; its links count from there.
constexpr int kMiscOptionsNode = 5;
constexpr int kSwatchLeft = 6;
constexpr QSize kSwatchSize(115, 15);
constexpr int kColorBoxLeft = 136;
constexpr QSize kColorBoxSize(137, 22);
constexpr int kColorLinkLeft = 282;
constexpr TColor kPageColor = clWhite;

const char* const kTagProperty = "Tag";
const char* const kColorProperty = "Color";

const QColor kLinkColor(0, 0, 255);

struct ColorRow {
    const char* stem;
    int top;
    const char* caption;
};

// The rows of the colour page in the order of the colour slots.
constexpr ColorRow kColorRows[TfrmSettingsDialog::kColorRows] = {
    {"AlkaliMetalsColor", 26, "  Alkalimetalle"},
    {"AlkalineEarthMetalsColors", 54, "  Erdalkalimetalle"},
    {"HalogensColors", 82, "  Halogene"},
    {"NobleGasesColors", 110, "  Edelgase"},
    {"LanthanidesColors", 138, "  Lanthanoide"},
    {"ActinidesColors", 166, "  Actinoide"},
    {"TransitionElementsColors", 194, "  Übergangsmetalle"},
    {"MetalloidsColors", 222, "  Metalle"},
    {"PoorMetalsColors", 250, "  Halbmetalle"},
    {"NonmetalsColors", 278, "  Nichtmetalle"},
};
// The link of this row stands level with its swatch, the others one pixel lower.
constexpr int kLevelLinkRow = 7;

const QStringList kGroupNamesItems = {
    QStringLiteral("Keine Beschriftung für die Namen der Gruppen anzeigen"),
    QStringLiteral("CAS-Beschriftung nach dem Kurzperiodensystem benutzen (I A, II A, III B ...)"),
    QStringLiteral("Alte IUPAC-Beschriftung nach dem Langperiodensystem (I A, II A, III A, ...)"),
    QStringLiteral("Neue Beschriftung nach aktueller IUPAC-Konvention benutzen (1, 2, ...)"),
    QStringLiteral("Umschalten per Klick auf die Gruppennamen"),
};

const QStringList kDetailsItems = {
    QStringLiteral("Symbol"),
    QStringLiteral("Nummer im Periodensystem"),
    QStringLiteral("Vollständiger Name"),
    QStringLiteral("CAS-Nummer"),
    QStringLiteral("Kategorie (Metalle, Halogene, ...)"),
    QStringLiteral("Atommasse"),
    QStringLiteral("Atomradius"),
    QStringLiteral("Zustand bei Standardbedingungen"),
    QStringLiteral("Schmelzpunkt"),
    QStringLiteral("Siedepunkt"),
    QStringLiteral("Aussehen"),
    QStringLiteral("Elektronenkonfiguration"),
    QStringLiteral("Gruppe, Periode und Block im Periodensystem"),
};

const QStringList kAutoUpdateItems = {
    QStringLiteral("Automatisch nach Updates suchen, herunterladen und die Installation starten"),
    QStringLiteral("Automatisch nach Updates suchen und herunterladen aber dann fragen"),
    QStringLiteral("Nur automatisch suchen, aber vor dem Download fragen"),
    QStringLiteral("Vor der Suche nach Updates fragen"),
    QStringLiteral("Nicht automatisch nach Updates suchen"),
};

const QStringList kInternalLinkItems = {
    QStringLiteral("Detaillinks (z.B. im Popupfenster) intern öffnen, andere im Standardbrowser"),
    QStringLiteral("Alle Links im internen Browser öffnen"),
    QStringLiteral("Alle Links im Standardbrowser des Systems öffnen"),
    QStringLiteral("Linkadressen in die Zwischenablage kopieren"),
    QStringLiteral("Links deaktivieren"),
};

const QStringList kBrowserLinkItems = {
    QStringLiteral("Innerhalb des Browserfensters selbst öffnen"),
    QStringLiteral("Im Standardbrowser des Systems öffnen"),
    QStringLiteral("Linkadressen in die Zwischenablage kopieren"),
    QStringLiteral("Links deaktivieren"),
};

// Qt's check marks take more room than the layout allows for; a caption
// that would be cut off widens its control instead.
void fitText(QAbstractButton* button)
{
    if (button->sizeHint().width() > button->width())
        button->resize(button->sizeHint().width(), button->height());
}

void setBackground(QWidget* widget, TColor color)
{
    // Buttons fill their background with the button colour, other widgets with the window colour.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), resolveColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Radio buttons that are siblings exclude each other and so refuse to clear
// the last tick; this clears every one of them.
void uncheckAll(std::initializer_list<QRadioButton*> buttons)
{
    for (QRadioButton* button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

int pointsOf(const QFont& font)
{
    if (font.pointSize() > 0)
        return font.pointSize();
    if (font.pointSizeF() > 0)
        return qRound(font.pointSizeF());
    // A font given in pixels, at the 96 dots per inch the layout is made for.
    return qRound(font.pixelSize() * 72.0 / 96.0);
}

}

QString ReplaceNamePrefix(const QString& name, const QString& prefix)
{
    qsizetype i = 1;
    while (i < name.size() && name.at(i - 1).unicode() >= u'a')
        ++i;
    return prefix + name.mid(i - 1);
}

TfrmSettingsDialog::TfrmSettingsDialog(QWidget* owner, TfrmHintForm* hintForm)
    : QDialog(owner), m_hintForm(hintForm)
{
    setObjectName(QStringLiteral("frmSettingsDialog"));
    setWindowTitle(QStringLiteral("Einstellungen"));
    QFont font(windowFontFamily());
    font.setPointSize(8);
    setFont(font);
    // The font chooser starts on the dialog's own font.
    m_dlgSelectFontName = font.family();
    m_dlgSelectFontSize = 8;

    CreateWindow();
    CreateDesignOptionsPage();
    CreateTableCaptionsPage();
    CreateElementDesignPage();
    CreateColorsPage();
    CreatePopupWindowPage();
    CreateMiscOptionsPage();
    CreateAutoUpdatePage();
    CreateInternetlinksPage();
    CreateButtonBar();
    FormCreate();

    // No button of the dialog answers Enter; a focused one takes the space bar.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    setMinimumSize(kTreeWidth + kSplitterWidth + kPageMinimumSize.width(),
                   kPageMinimumSize.height() + kButtonBarHeight);
    resize(kClientSize);
    ArrangeWindow();
}

TfrmSettingsDialog::~TfrmSettingsDialog()
{
    // The popup outlives the dialog, and the scroll area would delete it.
    ReleaseHintForm();
}

int TfrmSettingsDialog::Tag(const QObject* control)
{
    return control ? control->property(kTagProperty).toInt() : 0;
}

void TfrmSettingsDialog::SetTag(QObject* control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

TColor TfrmSettingsDialog::SwatchColor(const QLabel* swatch)
{
    return TColor(swatch->property(kColorProperty).toUInt());
}

void TfrmSettingsDialog::SetSwatchColor(QLabel* swatch, TColor color)
{
    swatch->setProperty(kColorProperty, uint(color));
    setBackground(swatch, color);
}

int TfrmSettingsDialog::NodeIndex(const QTreeWidgetItem* node) const
{
    int index = 0;
    for (QTreeWidgetItemIterator it(trvNavigation); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

QTreeWidgetItem* TfrmSettingsDialog::NodeAt(int index) const
{
    if (index < 0)
        return nullptr;
    QTreeWidgetItemIterator it(trvNavigation);
    for (int i = 0; *it && i < index; ++i)
        ++it;
    return *it;
}

const QImage& TfrmSettingsDialog::PreviewImage()
{
    return m_previewCanvas.image();
}

// ---------------------------------------------------------------------------
// Creating the controls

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
    pnlPages->setMinimumSize(kPageMinimumSize);
    pnlPages->installEventFilter(this);

    splNaviSeparator->addWidget(trvNavigation);
    splNaviSeparator->addWidget(pnlPages);
    splNaviSeparator->setStretchFactor(0, 0);
    splNaviSeparator->setStretchFactor(1, 1);
    splNaviSeparator->setSizes({kTreeWidth, kClientSize.width() - kTreeWidth - kSplitterWidth});

    connect(trvNavigation, &QTreeWidget::currentItemChanged, this, &TfrmSettingsDialog::trvNavigationChange);
    connect(trvNavigation, &QTreeWidget::itemCollapsed, this, &TfrmSettingsDialog::trvNavigationCollapsing);
}

void TfrmSettingsDialog::CreateButtonBar()
{
    // Created after the pages, so that its controls follow theirs in the focus order.
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->installEventFilter(this);

    bvlButtons = new QFrame(pnlButtons);
    bvlButtons->setObjectName(QStringLiteral("bvlButtons"));
    bvlButtons->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    bvlButtons->setGeometry(0, 0, kClientSize.width(), 2);
    AddAnchor(bvlButtons, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    chbBlockInternet = new QCheckBox(QStringLiteral("Zugriffe auf das Internet komplett sperren"), pnlButtons);
    chbBlockInternet->setObjectName(QStringLiteral("chbBlockInternet"));
    chbBlockInternet->setGeometry(7, 13, 227, 17);
    fitText(chbBlockInternet);

    btnOk = new QPushButton(QStringLiteral("Einstellungen speichern"), pnlButtons);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(290, 7, 138, 27);
    AddAnchor(btnOk, Qt::TopEdge | Qt::RightEdge);
    connect(btnOk, &QPushButton::clicked, this, &TfrmSettingsDialog::btnOkClick);

    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(434, 7, 138, 27);
    AddAnchor(btnCancel, Qt::TopEdge | Qt::RightEdge);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSettingsDialog::btnCancelClick);
}

QWidget* TfrmSettingsDialog::CreatePage(const char* name)
{
    auto* page = new QWidget(pnlPages);
    page->setObjectName(QString::fromLatin1(name));
    page->setMinimumSize(kPageMinimumSize);
    setBackground(page, kPageColor);
    page->setGeometry(QRect(QPoint(0, 0), kPageDesignSize));
    page->installEventFilter(this);
    return page;
}

QLabel* TfrmSettingsDialog::CreateLabel(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLabel* TfrmSettingsDialog::CreateWrappingLabel(QWidget* parent, const char* name, const QString& text,
                                                const QRect& rect)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rect);
    AddAnchor(label, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    return label;
}

QLabel* TfrmSettingsDialog::CreateLink(QWidget* parent, const char* name, const QString& text, int left, int top,
                                       ClickHandler handler)
{
    QLabel* label = CreateLabel(parent, name, text, left, top);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLinkColor);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    label->adjustSize();
    label->installEventFilter(this);
    m_linkHandlers.emplace_back(label, std::move(handler));
    return label;
}

QRadioButton* TfrmSettingsDialog::CreateRadioButton(QWidget* parent, const char* name, const QString& text,
                                                    const QRect& rect)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    fitText(button);
    return button;
}

QSlider* TfrmSettingsDialog::CreateSlider(QWidget* parent, const char* name, const QRect& rect, int minimum,
                                          int maximum, int tickInterval, int position)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setGeometry(rect);
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
    slider->setSingleStep(1);
    slider->setPageStep(tickInterval);
    slider->setValue(position);
    return slider;
}

void TfrmSettingsDialog::CreateDesignOptionsPage()
{
    QWidget* page = pnlDesignOptions = CreatePage("pnlDesignOptions");
    const auto link = [this](QObject* sender) { lblDesignOptionsLinkClick(sender); };
    lblDesignOptions = CreateWrappingLabel(page, "lblDesignOptions",
        QStringLiteral("Die Darstellung des Programms kann auf verschiedene Art und Weise angepasst werden. "
                       "Meistens sollten die Standardeinstellungen ausreichen."),
        QRect(6, 5, 413, 28));
    lblDesignOptionsCaptions = CreateWrappingLabel(page, "lblDesignOptionsCaptions",
        QStringLiteral("Anpassung der Beschriftung: Es kann eingestellt werden, ob die alten Gruppenbezeichnungen "
                       "oder die neuen verwendet werden sollen. Außerdem kann die Perioden- und "
                       "Schalenbeschriftung am linken Rand ausgeblendet werden."),
        QRect(6, 49, 413, 41));
    lblDesignOptionsCaptionsLink = CreateLink(page, "lblDesignOptionsCaptionsLink",
        QStringLiteral("Beschriftung des Periodensystems anpassen"), 6, 96, link);
    SetTag(lblDesignOptionsCaptionsLink, 1);
    lblDesignOptionsElements = CreateWrappingLabel(page, "lblDesignOptionsElements",
        QStringLiteral("Anpassung der Elemente: Die darzustellenden Details und Anpassung der Schriftart in der "
                       "Anzeige des Periodensystems kann eingestellt werden."),
        QRect(6, 125, 413, 28));
    lblDesignOptionsElementsLink = CreateLink(page, "lblDesignOptionsElementsLink",
        QStringLiteral("Darstellung der einzelnen Elemente festlegen"), 6, 159, link);
    SetTag(lblDesignOptionsElementsLink, 2);
    lblDesignOptionsColors = CreateWrappingLabel(page, "lblDesignOptionsColors",
        QStringLiteral("Anpassung der Farben: Es können die Farben der verschiedenen Gruppen des Periodensystems "
                       "selbst festgelegt werden, ebenso die Hintergrundfarbe."),
        QRect(6, 188, 413, 28));
    lblDesignOptionsColorsLink = CreateLink(page, "lblDesignOptionsColorsLink",
        QStringLiteral("Farben des Periodensystems anpassen"), 6, 222, link);
    SetTag(lblDesignOptionsColorsLink, 3);
    lblDesignOptionsPopup = CreateWrappingLabel(page, "lblDesignOptionsPopup",
        QStringLiteral("Anpassung des Popupfensters: Die Farbe und Größe des Popupfensters mit Details zu den "
                       "Elementen kann festgelegt werden."),
        QRect(6, 251, 413, 28));
    lblDesignOptionsPopupLink = CreateLink(page, "lblDesignOptionsPopupLink",
        QStringLiteral("Das Aussehen des Popupfensters anpassen"), 6, 285, link);
    SetTag(lblDesignOptionsPopupLink, 4);
}

void TfrmSettingsDialog::CreateTableCaptionsPage()
{
    QWidget* page = pnlTableCaptions = CreatePage("pnlTableCaptions");
    rgGroupNames = new TRadioGroup(QStringLiteral("Beschriftung der Gruppen"), kGroupNamesItems, page);
    rgGroupNames->setObjectName(QStringLiteral("rgGroupNames"));
    rgGroupNames->setGeometry(6, 5, 413, 140);
    AddAnchor(rgGroupNames, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    pnlShowPeriods = new QFrame(page);
    pnlShowPeriods->setObjectName(QStringLiteral("pnlShowPeriods"));
    pnlShowPeriods->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackground(pnlShowPeriods, kPageColor);
    pnlShowPeriods->setGeometry(6, 159, 413, 80);
    pnlShowPeriods->hide();
    AddAnchor(pnlShowPeriods, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    rbShowPeriodShellLeft = CreateRadioButton(pnlShowPeriods, "rbShowPeriodShellLeft",
        QStringLiteral("Beides auf der linken Seite anzeigen"), QRect(5, 9, 193, 17));
    SetTag(rbShowPeriodShellLeft, 1);
    rbShowPeriodLeft = CreateRadioButton(pnlShowPeriods, "rbShowPeriodLeft",
        QStringLiteral("Nur die Periode links anzeigen"), QRect(5, 30, 193, 17));
    SetTag(rbShowPeriodLeft, 2);
    rbShowShellLeft = CreateRadioButton(pnlShowPeriods, "rbShowShellLeft",
        QStringLiteral("Nur die Schale links anzeigen"), QRect(5, 52, 193, 17));
    SetTag(rbShowShellLeft, 3);
    rbShowPeriodShellRight = CreateRadioButton(pnlShowPeriods, "rbShowPeriodShellRight",
        QStringLiteral("Beides auf der rechten Seite anzeigen"), QRect(202, 9, 202, 17));
    SetTag(rbShowPeriodShellRight, 4);
    rbShowPeriodRight = CreateRadioButton(pnlShowPeriods, "rbShowPeriodRight",
        QStringLiteral("Nur die Periode rechts anzeigen"), QRect(202, 30, 202, 17));
    SetTag(rbShowPeriodRight, 5);
    rbShowShellRight = CreateRadioButton(pnlShowPeriods, "rbShowShellRight",
        QStringLiteral("Nur die Schale rechts anzeigen"), QRect(202, 52, 202, 17));
    SetTag(rbShowShellRight, 6);

    // Lies over the panel's top edge like a group caption, on an opaque
    // background that hides the edge behind its text.
    chbShowPeriods = new QCheckBox(QStringLiteral("Perioden und Schalen als Beschriftung anzeigen"), page);
    chbShowPeriods->setObjectName(QStringLiteral("chbShowPeriods"));
    chbShowPeriods->setGeometry(14, 151, 245, 17);
    fitText(chbShowPeriods);
    setBackground(chbShowPeriods, kPageColor);
    chbShowPeriods->raise();
    connect(chbShowPeriods, &QCheckBox::toggled, this, &TfrmSettingsDialog::chbShowPeriodsClick);
}

void TfrmSettingsDialog::CreateElementDesignPage()
{
    QWidget* page = pnlElementDesign = CreatePage("pnlElementDesign");
    lblDetails = CreateLabel(page, "lblDetails", QStringLiteral("Details anzeigen:"), 6, 5);
    lblCheckAllDetails = CreateLink(page, "lblCheckAllDetails", QStringLiteral("Alle aktivieren"), 102, 5,
                                    [this](QObject*) { lblCheckAllDetailsClick(); });
    lblUncheckAllDetails = CreateLink(page, "lblUncheckAllDetails", QStringLiteral("Alle deaktivieren"), 181, 5,
                                      [this](QObject*) { lblUncheckAllDetailsClick(); });

    clbDetails = new QListWidget(page);
    clbDetails->setObjectName(QStringLiteral("clbDetails"));
    clbDetails->setGeometry(6, 24, 267, 192);
    clbDetails->setUniformItemSizes(true);
    clbDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString& caption : kDetailsItems) {
        auto* item = new QListWidgetItem(caption, clbDetails);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kDetailItemHeight));
    }
    AddAnchor(clbDetails, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);

    lblPreview = CreateLabel(page, "lblPreview", QStringLiteral("Vorschau:"), 279, 5);
    pbPreview = new QWidget(page);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    pbPreview->setGeometry(279, 24, 140, 192);
    // The paint event shows the whole preview image, so nothing needs erasing first.
    pbPreview->setAttribute(Qt::WA_OpaquePaintEvent);
    pbPreview->installEventFilter(this);
    AddAnchor(pbPreview, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor);

    lblFontCaption = CreateLabel(page, "lblFontCaption", QStringLiteral("Folgende Schriftart verwenden:"), 6, 226);
    AddAnchor(lblFontCaption, Qt::LeftEdge | Qt::BottomEdge);
    lblFont = CreateLabel(page, "lblFont", QStringLiteral("Tahoma, Größe 8"), 165, 226);
    AddAnchor(lblFont, Qt::LeftEdge | Qt::BottomEdge);
    btnSelectFont = new QToolButton(page);
    btnSelectFont->setObjectName(QStringLiteral("btnSelectFont"));
    btnSelectFont->setText(QStringLiteral("..."));
    btnSelectFont->setAutoRaise(true);
    btnSelectFont->setGeometry(254, 222, 22, 19);
    AddAnchor(btnSelectFont, Qt::LeftEdge | Qt::BottomEdge);
    connect(btnSelectFont, &QToolButton::clicked, this, &TfrmSettingsDialog::btnSelectFontClick);

    const Qt::Edges fitEdges = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
    rbResizeFont = CreateRadioButton(page, "rbResizeFont",
        QStringLiteral("Schriftgröße anpassen und erst dann ggf. Details ausblenden"), QRect(6, 247, 413, 17));
    AddAnchor(rbResizeFont, fitEdges);
    rbNoFontResizeCut = CreateRadioButton(page, "rbNoFontResizeCut",
        QStringLiteral("Schriftgröße nicht anpassen, Details, die nicht ins Emement passen, abschneiden"),
        QRect(6, 270, 413, 17));
    AddAnchor(rbNoFontResizeCut, fitEdges);
    rbNoFontResizeHide = CreateRadioButton(page, "rbNoFontResizeHide",
        QStringLiteral("Schriftgröße nicht anpassen und Details sofort ausblenden, die nicht passen"),
        QRect(6, 293, 413, 17));
    AddAnchor(rbNoFontResizeHide, fitEdges);
}

void TfrmSettingsDialog::CreateColorsPage()
{
    QWidget* page = pnlColors = CreatePage("pnlColors");
    lblColorsCaption = CreateLabel(page, "lblColorsCaption",
        QStringLiteral("Farben der Gruppen des Periodensystems (Farben wählen oder selbst definieren):"), 6, 5);
    for (int r = 0; r < kColorRows; ++r) {
        const ColorRow& row = ::kColorRows[r];
        const QString stem = QString::fromLatin1(row.stem);

        QLabel* swatch = sttColors[std::size_t(r)] = new QLabel(QString::fromUtf8(row.caption), page);
        swatch->setObjectName(QStringLiteral("stt") + stem);
        swatch->setGeometry(QRect(QPoint(kSwatchLeft, row.top), kSwatchSize));
        swatch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        SetTag(swatch, r);
        SetSwatchColor(swatch, TTabulonSettings::DefaultColors()[std::size_t(r)]);

        // Only the first row offers the custom colours.
        TColorBox* box = cobColors[std::size_t(r)] = new TColorBox(r == 0, page);
        box->setObjectName(QStringLiteral("cob") + stem);
        box->setGeometry(QRect(QPoint(kColorBoxLeft, row.top - 2), kColorBoxSize));
        connect(box, &TColorBox::Change, this, [this, box] { cobColorChange(box); });

        const int linkTop = r == kLevelLinkRow ? row.top : row.top + 1;
        const QByteArray linkName = (QStringLiteral("lbl") + stem).toLatin1();
        lblColors[std::size_t(r)] = CreateLink(page, linkName.constData(),
            QStringLiteral("Benutzerdefinierte Farbe"), kColorLinkLeft, linkTop,
            [this](QObject* sender) { lblColorClick(sender); });
    }
}

void TfrmSettingsDialog::CreatePopupWindowPage()
{
    QWidget* page = pnlPopupWindow = CreatePage("pnlPopupWindow");
    lblHintFormWidth = CreateLabel(page, "lblHintFormWidth", QStringLiteral("Breite des Fensters"), 6, 5);
    trbHintFormWidth = CreateSlider(page, "trbHintFormWidth", QRect(6, 24, 192, 28), 160, 300, 5, 220);
    lblHintFormHeight = CreateLabel(page, "lblHintFormHeight", QStringLiteral("Höhe des Fensters"), 6, 63);
    trbHintFormHeight = CreateSlider(page, "trbHintFormHeight", QRect(6, 82, 192, 28), 335, 400, 5, 335);
    lblHintFormColorCaption = CreateLabel(page, "lblHintFormColorCaption",
                                          QStringLiteral("Farbe des Popupfensters"), 6, 121);
    cobHintFormColor = new TColorBox(true, page);
    cobHintFormColor->setObjectName(QStringLiteral("cobHintFormColor"));
    cobHintFormColor->setGeometry(13, 140, 182, 22);
    lblHintFormColor = CreateLink(page, "lblHintFormColor", QStringLiteral("Benutzerdefinierte Farbe"), 13, 168,
                                  [this](QObject*) { lblHintFormColorClick(); });
    lblHintFormDelay = CreateLabel(page, "lblHintFormDelay", QStringLiteral("Verzögerung bis zum Einblenden"), 6,
                                   192);
    trbHintFormDelay = CreateSlider(page, "trbHintFormDelay", QRect(6, 211, 192, 28), 50, 300, 10, 150);
    lblHintFormDelayValue = CreateLabel(page, "lblHintFormDelayValue", QStringLiteral("300 Millisekunden"), 13, 251);

    scbHintForm = new QScrollArea(page);
    scbHintForm->setObjectName(QStringLiteral("scbHintForm"));
    scbHintForm->setGeometry(204, 5, 215, 307);
    scbHintForm->setWidgetResizable(false);
    scbHintForm->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackground(scbHintForm, kPageColor);
    setBackground(scbHintForm->viewport(), kPageColor);
    AddAnchor(scbHintForm, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    connect(trbHintFormWidth, &QSlider::valueChanged, this, &TfrmSettingsDialog::trbHintFormWidthChange);
    connect(trbHintFormHeight, &QSlider::valueChanged, this, &TfrmSettingsDialog::trbHintFormHeightChange);
    connect(trbHintFormDelay, &QSlider::valueChanged, this, &TfrmSettingsDialog::trbHintFormDelayChange);
    connect(cobHintFormColor, &TColorBox::Change, this, &TfrmSettingsDialog::cobHintFormColorChange);
}

void TfrmSettingsDialog::CreateMiscOptionsPage()
{
    QWidget* page = pnlMiscOptions = CreatePage("pnlMiscOptions");
    const auto link = [this](QObject* sender) { lblMiscOptionsLinkClick(sender); };
    lblMiscOptionsAutoUpdateOptions = CreateWrappingLabel(page, "lblMiscOptionsAutoUpdateOptions",
        QStringLiteral("Anpassung der Optionen für automatische Updates: Hier kann eingestellt werden ob nach "
                       "Updates gesucht werden soll, ob diese heruntergeladen werden sollen und wann nach der "
                       "Installation gefragt werden soll."),
        QRect(6, 5, 413, 41));
    lblMiscOptionsAutoUpdateOptionsLink = CreateLink(page, "lblMiscOptionsAutoUpdateOptionsLink",
        QStringLiteral("Anpassung der Optionen für automatische Updates"), 6, 52, link);
    SetTag(lblMiscOptionsAutoUpdateOptionsLink, 1);
    lblMiscOptionsLinkOptions = CreateWrappingLabel(page, "lblMiscOptionsLinkOptions",
        QStringLiteral("Anpassung der Behandlung der Internetlinks im Programm: Einstellungen zur Reaktion auf "
                       "Klicks auf Internetlinks. Diese können im internen Browser oder im Standardbrowser oder "
                       "gar nicht geöffnet werden."),
        QRect(6, 81, 413, 41));
    lblMiscOptionsLinkOptionsLink = CreateLink(page, "lblMiscOptionsLinkOptionsLink",
        QStringLiteral("Anpassung der Behandlung der Internetlinks im Programm"), 6, 128, link);
    SetTag(lblMiscOptionsLinkOptionsLink, 2);
}

void TfrmSettingsDialog::CreateAutoUpdatePage()
{
    QWidget* page = pnlAutoUpdate = CreatePage("pnlAutoUpdate");
    rgAutoUpdateOptions = new TRadioGroup(QStringLiteral("Optionen für automatische Updates"), kAutoUpdateItems, page);
    rgAutoUpdateOptions->setObjectName(QStringLiteral("rgAutoUpdateOptions"));
    rgAutoUpdateOptions->setGeometry(6, 5, 413, 140);
    AddAnchor(rgAutoUpdateOptions, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    lblInstalledVersionCaption = CreateLabel(page, "lblInstalledVersionCaption",
                                             QStringLiteral("Installierte Version:"), 6, 151);
    lblInstalledVersion = CreateLabel(page, "lblInstalledVersion", QStringLiteral("0.0.0.0"), 6, 170);
    lblCurrentServerVersionCaption = CreateLabel(page, "lblCurrentServerVersionCaption",
                                                 QStringLiteral("Aktuelle Version auf dem Server:"), 216, 151);
    lblCurrentServerVersion = CreateLabel(page, "lblCurrentServerVersion", QStringLiteral("0.0.0.0"), 216, 170);

    btnCheckNewVersion = new QPushButton(QStringLiteral("Auf neue Version prüfen"), page);
    btnCheckNewVersion->setObjectName(QStringLiteral("btnCheckNewVersion"));
    btnCheckNewVersion->setGeometry(7, 189, 204, 25);
    connect(btnCheckNewVersion, &QPushButton::clicked, this, &TfrmSettingsDialog::btnCheckNewVersionClick);
    btnInstallNewVersion = new QPushButton(QStringLiteral("Neue Version installieren"), page);
    btnInstallNewVersion->setObjectName(QStringLiteral("btnInstallNewVersion"));
    btnInstallNewVersion->setGeometry(216, 189, 203, 25);
    btnInstallNewVersion->setEnabled(false);
    AddAnchor(btnInstallNewVersion, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    connect(btnInstallNewVersion, &QPushButton::clicked, this, &TfrmSettingsDialog::btnInstallNewVersionClick);

    lblDownloadProgress = CreateLabel(page, "lblDownloadProgress", QStringLiteral("Download:"), 6, 222);
    lblDownloadProgress->setEnabled(false);
    prbDownloadProgress = new QProgressBar(page);
    prbDownloadProgress->setObjectName(QStringLiteral("prbDownloadProgress"));
    prbDownloadProgress->setGeometry(6, 241, 413, 17);
    prbDownloadProgress->setTextVisible(false);
    prbDownloadProgress->setValue(0);
    prbDownloadProgress->setEnabled(false);
    AddAnchor(prbDownloadProgress, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    lblInstallProgress = CreateLabel(page, "lblInstallProgress", QStringLiteral("Installation:"), 6, 264);
    lblInstallProgress->setEnabled(false);
    prbInstallProgress = new QProgressBar(page);
    prbInstallProgress->setObjectName(QStringLiteral("prbInstallProgress"));
    prbInstallProgress->setGeometry(6, 283, 413, 17);
    prbInstallProgress->setTextVisible(false);
    prbInstallProgress->setValue(0);
    prbInstallProgress->setEnabled(false);
    AddAnchor(prbInstallProgress, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
}

void TfrmSettingsDialog::CreateInternetlinksPage()
{
    QWidget* page = pnlInternetlinks = CreatePage("pnlInternetlinks");
    rgInternalLinkOptions = new TRadioGroup(QStringLiteral("Optionen für Links innerhalb des Programms"),
                                            kInternalLinkItems, page);
    rgInternalLinkOptions->setObjectName(QStringLiteral("rgInternalLinkOptions"));
    rgInternalLinkOptions->setGeometry(6, 5, 413, 140);
    AddAnchor(rgInternalLinkOptions, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    rgBrowserLinkOptions = new TRadioGroup(QStringLiteral("Optionen für Links im integrierten Browserfenster"),
                                           kBrowserLinkItems, page);
    rgBrowserLinkOptions->setObjectName(QStringLiteral("rgBrowserLinkOptions"));
    rgBrowserLinkOptions->setGeometry(6, 151, 413, 119);
    AddAnchor(rgBrowserLinkOptions, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    chbWikipediaPrintView = new QCheckBox(
        QStringLiteral("Für die Detailansicht der Wikipediaseite die Druckansicht benutzen"), page);
    chbWikipediaPrintView->setObjectName(QStringLiteral("chbWikipediaPrintView"));
    chbWikipediaPrintView->setGeometry(6, 276, 414, 17);
    fitText(chbWikipediaPrintView);
}

// ---------------------------------------------------------------------------
// Geometry

void TfrmSettingsDialog::AddAnchor(QWidget* control, Qt::Edges edges)
{
    const QSize design = control->parentWidget() == pnlButtons ? QSize(kClientSize.width(), kButtonBarHeight)
                                                                : kPageDesignSize;
    m_anchors.push_back({control, control->geometry(), design, edges});
}

void TfrmSettingsDialog::SetAnchoredGeometry(QWidget* control, const QRect& rect)
{
    for (Anchor& anchor : m_anchors) {
        if (anchor.control != control)
            continue;
        const QSize parent = control->parentWidget()->size();
        const int dx = parent.width() - anchor.parentDesign.width();
        const int dy = parent.height() - anchor.parentDesign.height();
        const Qt::Edges e = anchor.edges;
        QRect design = rect;
        if (e & Qt::RightEdge) {
            if (e & Qt::LeftEdge)
                design.setWidth(rect.width() - dx);
            else
                design.moveLeft(rect.left() - dx);
        }
        if (e & Qt::BottomEdge) {
            if (e & Qt::TopEdge)
                design.setHeight(rect.height() - dy);
            else
                design.moveTop(rect.top() - dy);
        }
        anchor.rect = design;
    }
    control->setGeometry(rect);
}

void TfrmSettingsDialog::ApplyAnchors(QWidget* parent)
{
    const QSize size = parent->size();
    for (const Anchor& anchor : m_anchors) {
        if (anchor.control->parentWidget() != parent)
            continue;
        const int dx = size.width() - anchor.parentDesign.width();
        const int dy = size.height() - anchor.parentDesign.height();
        const Qt::Edges e = anchor.edges;
        QRect r = anchor.rect;
        if (e & Qt::RightEdge) {
            if (e & Qt::LeftEdge)
                r.setWidth(qMax(anchor.rect.width() + dx, 0));
            else
                r.moveLeft(anchor.rect.left() + dx);
        }
        if (e & Qt::BottomEdge) {
            if (e & Qt::TopEdge)
                r.setHeight(qMax(anchor.rect.height() + dy, 0));
            else
                r.moveTop(anchor.rect.top() + dy);
        }
        anchor.control->setGeometry(r);
    }
}

void TfrmSettingsDialog::ArrangeWindow()
{
    const int barTop = height() - kButtonBarHeight;
    splNaviSeparator->setGeometry(0, 0, width(), barTop);
    pnlButtons->setGeometry(0, barTop, width(), kButtonBarHeight);
    ApplyAnchors(pnlButtons);
}

void TfrmSettingsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ArrangeWindow();
}

bool TfrmSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize) {
        if (watched == pnlPages) {
            // Hidden pages get their resize events only when they are shown,
            // so their controls are placed here at once.
            for (QWidget* page : FPages) {
                if (page) {
                    page->setGeometry(pnlPages->rect());
                    ApplyAnchors(page);
                }
            }
        } else if (watched == pnlButtons || std::find(FPages.begin(), FPages.end(), watched) != FPages.end()) {
            ApplyAnchors(static_cast<QWidget*>(watched));
        }
        return false;
    }
    if (watched == pbPreview) {
        switch (type) {
        case QEvent::Paint: {
            if (m_previewCanvas.image().size() != pbPreview->size())
                m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor);
            pbPreviewPaint();
            QPainter painter(pbPreview);
            painter.drawImage(0, 0, m_previewCanvas.image());
            return true;
        }
        case QEvent::Enter:
            pbPreviewMouseEnter();
            return false;
        case QEvent::Leave:
            pbPreviewMouseLeave();
            return false;
        default:
            return false;
        }
    }
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        for (const auto& [label, handler] : m_linkHandlers) {
            if (label != watched)
                continue;
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton)
                return false;
            // A click is a press and a release on the link; the second press
            // of a double click does not make another one.
            if (type == QEvent::MouseButtonPress) {
                m_pressedLink = watched;
            } else if (type == QEvent::MouseButtonRelease) {
                const bool clicked = m_pressedLink == watched
                    && static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint());
                m_pressedLink = nullptr;
                if (clicked)
                    handler(watched);
            }
            return true;
        }
    }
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
    auto* designOptions = addNode(new QTreeWidgetItem(trvNavigation, {QStringLiteral("Darstellungsoptionen")}));
    for (const char* text : {"Beschriftung", "Elemente", "Farben", "Popupfenster"})
        addNode(new QTreeWidgetItem(designOptions, {QString::fromUtf8(text)}));
    auto* miscOptions = addNode(new QTreeWidgetItem(trvNavigation, {QStringLiteral("Verschiedene Optionen")}));
    for (const char* text : {"Automatische Updates", "Internetlinks / Browser"})
        addNode(new QTreeWidgetItem(miscOptions, {QString::fromUtf8(text)}));
    trvNavigation->expandAll();

    FPages = {pnlDesignOptions, pnlTableCaptions, pnlElementDesign, pnlColors,
              pnlPopupWindow,   pnlMiscOptions,   pnlAutoUpdate,    pnlInternetlinks};
}

void TfrmSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmSettingsDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        FormHide();
    QDialog::hideEvent(event);
}

void TfrmSettingsDialog::FormShow()
{
    if (m_hintForm && !m_hintFormHosted) {
        m_hintFormPosition = m_hintForm->pos();
        m_hintForm->SetHost(scbHintForm->viewport());
        scbHintForm->setWidget(m_hintForm);
        m_hintFormHosted = true;
        m_hintForm->move(0, 0);
        m_hintForm->show();
    }
    trvNavigation->setFocus(Qt::OtherFocusReason);
    if (!trvNavigation->currentItem())
        SelectNode(0);
}

void TfrmSettingsDialog::FormHide()
{
    ReleaseHintForm();
}

void TfrmSettingsDialog::ReleaseHintForm()
{
    if (!m_hintForm || !m_hintFormHosted)
        return;
    m_hintFormHosted = false;
    // The scroll area deletes a widget it still holds, so take it back first.
    if (scbHintForm->widget() == m_hintForm)
        scbHintForm->takeWidget();
    m_hintForm->hide();
    m_hintForm->SetHost(nullptr);
    m_hintForm->move(m_hintFormPosition);
}

void TfrmSettingsDialog::FormClose()
{
    deleteLater();
}

void TfrmSettingsDialog::done(int result)
{
    QDialog::done(result);
    FormClose();
}

void TfrmSettingsDialog::reject()
{
    done(mrCancel);
}

void TfrmSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape would otherwise confirm or cancel the dialog.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(event->modifiers() & ~Qt::KeypadModifier)) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Navigation

void TfrmSettingsDialog::SelectNode(int index)
{
    if (QTreeWidgetItem* node = NodeAt(index))
        trvNavigation->setCurrentItem(node);
}

void TfrmSettingsDialog::trvNavigationChange()
{
    const QTreeWidgetItem* node = trvNavigation->currentItem();
    if (!node)
        return;
    const int index = NodeIndex(node);
    for (int k = 0; k < kPageCount; ++k)
        FPages[std::size_t(k)]->setVisible(k == index);
    if (index >= 0 && index < kPageCount)
        FPages[std::size_t(index)]->raise();
}

void TfrmSettingsDialog::trvNavigationCollapsing(QTreeWidgetItem* node)
{
    // The tree always stays fully expanded.
    if (node)
        node->setExpanded(true);
}

void TfrmSettingsDialog::lblDesignOptionsLinkClick(QObject* sender)
{
    SelectNode(Tag(sender));
}

void TfrmSettingsDialog::lblMiscOptionsLinkClick(QObject* sender)
{
    SelectNode(Tag(sender) + kMiscOptionsNode);
}

// ---------------------------------------------------------------------------
// Preview element

void TfrmSettingsDialog::SetPreviewElement(const TChemicalElement* element)
{
    auto graphics = std::make_unique<TStandardElementGraphics>(&m_previewCanvas, kPageColor);
    auto preview = std::make_unique<TChemicalElement>(nullptr, std::move(graphics));
    preview->Assign(element);
    // The popup refers to the preview element, so it gets the new one before
    // the old one goes.
    if (m_hintForm)
        m_hintForm->LoadElement(preview.get());
    FPreviewElement = std::move(preview);
    m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor);
    pbPreview->update();
}

void TfrmSettingsDialog::pbPreviewPaint()
{
    if (FPreviewElement)
        FPreviewElement->Paint(TRect{0, 0, pbPreview->width(), pbPreview->height()});
}

void TfrmSettingsDialog::PaintPreview()
{
    pbPreviewPaint();
    pbPreview->update();
}

void TfrmSettingsDialog::pbPreviewMouseEnter()
{
    if (!FPreviewElement || !FPreviewElement->Graphics())
        return;
    TCustomElementGraphics* graphics = FPreviewElement->Graphics();
    graphics->SetFlags(graphics->Flags() | gfHighlighted);
    PaintPreview();
}

void TfrmSettingsDialog::pbPreviewMouseLeave()
{
    if (!FPreviewElement || !FPreviewElement->Graphics())
        return;
    TCustomElementGraphics* graphics = FPreviewElement->Graphics();
    graphics->SetFlags(std::uint8_t((graphics->Flags() & ~gfHighlighted) | gfEraseBackground));
    PaintPreview();
}

// ---------------------------------------------------------------------------
// Loading and confirming

void TfrmSettingsDialog::LoadSettings(TTabulonSettings& settings)
{
    FSettings = &settings;
    rgGroupNames->SetItemIndex(settings.GroupNames);
    chbShowPeriods->setChecked(settings.ShowPeriods != 0);
    const std::initializer_list<QRadioButton*> placements = {rbShowPeriodShellLeft,  rbShowPeriodLeft,
                                                             rbShowShellLeft,        rbShowPeriodShellRight,
                                                             rbShowPeriodRight,      rbShowShellRight};
    uncheckAll(placements);
    for (QRadioButton* button : placements)
        if (Tag(button) == settings.ShowPeriods)
            button->setChecked(true);
    for (int i = 0; i < clbDetails->count(); ++i) {
        const bool ticked = i < kMaxDetailBits && (settings.Details >> i & 1);
        clbDetails->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    if (!settings.FontName.isEmpty())
        m_dlgSelectFontName = settings.FontName;
    m_dlgSelectFontSize = settings.FontSize;
    uncheckAll({rbResizeFont, rbNoFontResizeCut, rbNoFontResizeHide});
    switch (settings.FontFit) {
    case 0: rbResizeFont->setChecked(true); break;
    case 1: rbNoFontResizeCut->setChecked(true); break;
    case 2: rbNoFontResizeHide->setChecked(true); break;
    default: break;
    }
    for (QLabel* swatch : sttColors)
        SetSwatchColor(swatch, settings.GetColor(Tag(swatch)));
    trbHintFormWidth->setValue(settings.HintFormWidth);
    trbHintFormHeight->setValue(settings.HintFormHeight);
    if (m_hintForm)
        m_hintForm->SetColor(settings.HintFormColor);
    trbHintFormDelay->setValue(settings.HintFormDelay);
    rgAutoUpdateOptions->SetItemIndex(settings.AutoUpdateOptions);
    rgInternalLinkOptions->SetItemIndex(settings.InternalLinkOptions);
    rgBrowserLinkOptions->SetItemIndex(int(settings.BrowserLinkOptions) - 1);
    chbWikipediaPrintView->setChecked(settings.WikipediaPrintView);
}

void TfrmSettingsDialog::btnOkClick()
{
    if (FSettings) {
        TTabulonSettings& s = *FSettings;
        if (chbShowPeriods->isChecked()) {
            for (QRadioButton* button : {rbShowPeriodShellLeft, rbShowPeriodLeft, rbShowShellLeft,
                                         rbShowPeriodShellRight, rbShowPeriodRight, rbShowShellRight})
                if (button->isChecked())
                    s.ShowPeriods = std::uint8_t(Tag(button));
        } else {
            s.ShowPeriods = 0;
        }
        s.GroupNames = std::uint8_t(rgGroupNames->ItemIndex());
        std::uint16_t details = 0;
        for (int i = 0; i < clbDetails->count() && i < kMaxDetailBits; ++i)
            if (clbDetails->item(i)->checkState() == Qt::Checked)
                details |= std::uint16_t(1u << i);
        s.Details = details;
        s.FontName = m_dlgSelectFontName;
        s.FontSize = m_dlgSelectFontSize;
        if (rbResizeFont->isChecked())
            s.FontFit = 0;
        else if (rbNoFontResizeCut->isChecked())
            s.FontFit = 1;
        else if (rbNoFontResizeHide->isChecked())
            s.FontFit = 2;
        for (const QLabel* swatch : sttColors)
            s.SetColor(Tag(swatch), SwatchColor(swatch));
        if (m_hintForm) {
            s.HintFormWidth = m_hintForm->width();
            s.HintFormHeight = m_hintForm->height();
            s.HintFormColor = m_hintForm->Color();
        }
        s.HintFormDelay = trbHintFormDelay->value();
        s.AutoUpdateOptions = std::uint8_t(rgAutoUpdateOptions->ItemIndex());
        s.InternalLinkOptions = std::uint8_t(rgInternalLinkOptions->ItemIndex());
        s.BrowserLinkOptions = std::uint8_t(rgBrowserLinkOptions->ItemIndex() + 1);
        s.WikipediaPrintView = chbWikipediaPrintView->isChecked();
    }
    done(mrOk);
}

void TfrmSettingsDialog::btnCancelClick()
{
    done(mrCancel);
}

// ---------------------------------------------------------------------------
// Pages

void TfrmSettingsDialog::lblCheckAllDetailsClick()
{
    for (int i = 0; i < clbDetails->count(); ++i)
        clbDetails->item(i)->setCheckState(Qt::Checked);
}

void TfrmSettingsDialog::lblUncheckAllDetailsClick()
{
    for (int i = 0; i < clbDetails->count(); ++i)
        clbDetails->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmSettingsDialog::btnSelectFontClick()
{
    // The chooser starts on the label's font, whatever the record held.
    const QFont initial = lblFont->font();
    m_dlgSelectFontName = initial.family();
    m_dlgSelectFontSize = pointsOf(initial);
    const std::optional<QFont> chosen = chooserDialogs().chooseFont(initial, this);
    if (!chosen)
        return;
    m_dlgSelectFontName = chosen->family();
    m_dlgSelectFontSize = pointsOf(*chosen);

    lblFont->setText(QStringLiteral("%1, Größe %2").arg(m_dlgSelectFontName).arg(m_dlgSelectFontSize));
    SetAnchoredGeometry(lblFont, QRect(lblFont->pos(), lblFont->sizeHint()));
    int left = lblFont->x() + lblFont->width() + kFontButtonGap;
    const int pageWidth = pnlElementDesign->width();
    if (left + btnSelectFont->width() > pageWidth)
        left = pageWidth - kFontButtonPageMargin - btnSelectFont->width();
    SetAnchoredGeometry(btnSelectFont, QRect(QPoint(left, btnSelectFont->y()), btnSelectFont->size()));
}

void TfrmSettingsDialog::chbShowPeriodsClick()
{
    pnlShowPeriods->setVisible(chbShowPeriods->isChecked());
}

void TfrmSettingsDialog::cobColorChange(QObject* sender)
{
    auto* box = qobject_cast<TColorBox*>(sender);
    if (!box)
        return;
    if (auto* swatch = findChild<QLabel*>(ReplaceNamePrefix(box->objectName(), QStringLiteral("stt"))))
        SetSwatchColor(swatch, box->Selected());
}

void TfrmSettingsDialog::lblColorClick(QObject* sender)
{
    if (!sender)
        return;
    auto* swatch = findChild<QLabel*>(ReplaceNamePrefix(sender->objectName(), QStringLiteral("stt")));
    if (!swatch)
        return;
    if (const std::optional<QColor> chosen = chooserDialogs().chooseColor(resolveColor(SwatchColor(swatch)), this))
        SetSwatchColor(swatch, fromQColor(*chosen));
}

void TfrmSettingsDialog::trbHintFormWidthChange()
{
    if (m_hintForm)
        m_hintForm->resize(trbHintFormWidth->value(), m_hintForm->height());
}

void TfrmSettingsDialog::trbHintFormHeightChange()
{
    if (m_hintForm)
        m_hintForm->resize(m_hintForm->width(), trbHintFormHeight->value());
}

void TfrmSettingsDialog::trbHintFormDelayChange()
{
    // The popup appears on the hover timer's second tick, so the label shows
    // twice the interval.
    lblHintFormDelayValue->setText(QStringLiteral("%1 Millisekunden").arg(2 * trbHintFormDelay->value()));
    lblHintFormDelayValue->adjustSize();
}

void TfrmSettingsDialog::cobHintFormColorChange()
{
    if (m_hintForm)
        m_hintForm->SetColor(cobHintFormColor->Selected());
}

void TfrmSettingsDialog::lblHintFormColorClick()
{
    if (!m_hintForm)
        return;
    if (const std::optional<QColor> chosen = chooserDialogs().chooseColor(resolveColor(m_hintForm->Color()), this))
        m_hintForm->SetColor(fromQColor(*chosen));
}

void TfrmSettingsDialog::btnCheckNewVersionClick()
{
    // Looking for new versions is not offered; the button is there to be seen.
}

void TfrmSettingsDialog::btnInstallNewVersionClick()
{
    // Nothing is ever downloaded that could be installed.
}
