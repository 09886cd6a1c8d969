/*
 * Edits which details a table cell shows, its font and how the text is fitted, and draws a sample
 * cell that follows the choices. Load copies the record and fills the controls while updates are
 * held back. After that a change runs through UpdatePreview, which lays the choices over the copy,
 * derives a cell style and repaints if the style differs. The cell is painted into a canvas that
 * the event filter copies to the widget, and no cell appears before SetPreviewElement has supplied
 * an element. Store writes the choices to the record it is given.
 */
#include "gui/settings/pages/ElementDesignPage.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Fonts.h"
#include "core/settings/SettingsEffects.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/ElementGraphics.h"
#include "gui/widgets/ChooserDialogs.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Thirteen details at this height need 169 pixels, and the list is 192 - 21 = 171 pixels high.
constexpr int kDetailItemHeight = 13;
// The styles' tick boxes are taller than these rows; a box one pixel short of
// the row at either edge shows whole and apart from its neighbours.
constexpr int kDetailIndicatorSize = kDetailItemHeight - 2;

// Shrinks the tick boxes and leaves every other metric to the underlying style.
class TDetailListStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return kDetailIndicatorSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The fourth fitting choice takes what the details list can spare below its
// thirteen rows from it and the preview; the font moves up by as much, and
// the four choices stand a pixel closer than the three did.
constexpr int kGrowRowHeight = 21;
// The first choice stands at 247 - 21 = 226, so the four are at 226, 248, 270 and 292.
constexpr int kFitRowStep = 22;
// Details is a mask of 16 bits; this limit keeps the loops over the list from shifting past it.
constexpr int kMaxDetailBits = 16;
constexpr int kFontButtonGap = 6;
constexpr int kFontButtonPageMargin = 7;

// The position of a line is its bit in Details: the symbol is bit 0 with the value 1, the CAS
// number bit 3 with the value 8. A new detail belongs at the end, or stored masks would tick the
// wrong lines.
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

// @return the line that names the cells' face: "Tahoma, Größe 8".
QString FontText(const QString& name, int points)
{
    return QStringLiteral("%1, Größe %2").arg(name).arg(points);
}

// Gives the size in whole points. QFont reports -1 as point size when a font was set in pixels, so
// the last line converts: 16 pixels become 12 points.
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

TElementDesignPage::TElementDesignPage(QWidget* parent) : TSettingsPage("pnlElementDesign", parent)
{
    // These are the chooser's values until Load brings others. They are kept apart from the font
    // on show because a record may lack a name or a size.
    m_dlgSelectFontName = font().family();
    m_dlgSelectFontSize = kWindowFontPoints;
    m_shownFontName = kWindowFontFace;
    m_shownFontSize = kWindowFontPoints;

    CreateLabel("lblDetails", QStringLiteral("Details anzeigen:"), 6, 5);
    CreateLink("lblCheckAllDetails", QStringLiteral("Alle aktivieren"), 102, 5,
               [this](QObject*) { lblCheckAllDetailsClick(); });
    CreateLink("lblUncheckAllDetails", QStringLiteral("Alle deaktivieren"), 181, 5,
               [this](QObject*) { lblUncheckAllDetailsClick(); });

    clbDetails = new QListWidget(this);
    clbDetails->setObjectName(QStringLiteral("clbDetails"));
    clbDetails->setAccessibleName(QStringLiteral("Details anzeigen"));
    clbDetails->setUniformItemSizes(true);
    // QWidget::setStyle does not take ownership, so the list becomes the style's parent and
    // deletes it.
    auto* listStyle = new TDetailListStyle;
    listStyle->setParent(clbDetails);
    clbDetails->setStyle(listStyle);
    clbDetails->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const QString& caption : kDetailsItems) {
        auto* item = new QListWidgetItem(caption, clbDetails);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, kDetailItemHeight));
    }
    const int up = kGrowRowHeight;
    Anchor(clbDetails, QRect(6, 24, 267, 192 - up), Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);

    CreateLabel("lblPreview", QStringLiteral("Vorschau:"), 279, 5);
    pbPreview = new QWidget(this);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    pbPreview->setAccessibleName(QStringLiteral("Vorschau"));
    // The paint event shows the whole preview image, so nothing needs erasing first.
    pbPreview->setAttribute(Qt::WA_OpaquePaintEvent);
    // The page handles painting and hovering for this plain widget in eventFilter, which spares a
    // widget class of its own.
    pbPreview->installEventFilter(this);
    Anchor(pbPreview, QRect(279, 24, 140, 192 - up), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor, pbPreview->devicePixelRatioF());

    const Qt::Edges bottomLeft = Qt::LeftEdge | Qt::BottomEdge;
    CreateLabel("lblFontCaption", QStringLiteral("Folgende Schriftart verwenden:"), 6, 226 - up, bottomLeft);
    lblFont = CreateLabel("lblFont", FontText(kWindowFontFace, kWindowFontPoints), 165, 226 - up, bottomLeft);
    btnSelectFont = new QToolButton(this);
    btnSelectFont->setObjectName(QStringLiteral("btnSelectFont"));
    btnSelectFont->setText(QStringLiteral("..."));
    btnSelectFont->setAutoRaise(true);
    btnSelectFont->setAccessibleName(QStringLiteral("Schriftart wählen"));
    btnSelectFont->setToolTip(QStringLiteral("Schriftart wählen"));
    Anchor(btnSelectFont, QRect(254, 222 - up, 22, 19), bottomLeft);
    connect(btnSelectFont, &QToolButton::clicked, this, &TElementDesignPage::btnSelectFontClick);

    const Qt::Edges fitEdges = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
    rbResizeFont = CreateRadioButton(this, "rbResizeFont",
        QStringLiteral("Schriftgröße anpassen und erst dann ggf. Details ausblenden"), QRect(6, 247 - up, 413, 17),
        fitEdges);
    const int firstFit = 247 - up;
    rbNoFontResizeCut = CreateRadioButton(this, "rbNoFontResizeCut",
        QStringLiteral("Schriftgröße nicht anpassen, Details, die nicht ins Element passen, abschneiden"),
        QRect(6, firstFit + kFitRowStep, 413, 17), fitEdges);
    rbNoFontResizeHide = CreateRadioButton(this, "rbNoFontResizeHide",
        QStringLiteral("Schriftgröße nicht anpassen und Details sofort ausblenden, die nicht passen"),
        QRect(6, firstFit + 2 * kFitRowStep, 413, 17), fitEdges);
    rbGrowFont = CreateRadioButton(this, "rbGrowFont", QStringLiteral("Schrift mit der Zellgröße wachsen lassen"),
                                   QRect(6, firstFit + 3 * kFitRowStep, 413, 17), fitEdges);

    // The preview follows the page's choices at once.
    connect(clbDetails, &QListWidget::itemChanged, this, &TElementDesignPage::UpdatePreview);
    // A switch between two buttons emits toggled for both. The style comparison in UpdatePreview
    // keeps a call that changes nothing from repainting.
    for (QRadioButton* fit : {rbResizeFont, rbNoFontResizeCut, rbNoFontResizeHide, rbGrowFont})
        connect(fit, &QRadioButton::toggled, this, &TElementDesignPage::UpdatePreview);
}

// Defined here because the unique_ptr members need complete types to delete what they hold, while
// the header only forward-declares TChemicalElement.
TElementDesignPage::~TElementDesignPage() = default;

void TElementDesignPage::SetPreviewElement(const TChemicalElement* element,
                                           const std::function<void(TChemicalElement* preview)>& beforeSwap)
{
    // The graphics get pointers to the page's own canvas and style, so UpdatePreview changes
    // m_previewStyle in place instead of building new graphics.
    auto graphics = std::make_unique<TStandardElementGraphics>(&m_previewCanvas, kPageColor, &m_previewStyle);
    auto preview = std::make_unique<TChemicalElement>(nullptr, std::move(graphics));
    preview->Assign(element);
    if (beforeSwap)
        beforeSwap(preview.get());
    // This destroys the old copy, so a pointer obtained earlier from PreviewElement() must not be
    // used after this line.
    FPreviewElement = std::move(preview);
    m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor, pbPreview->devicePixelRatioF());
    pbPreview->update();
}

void TElementDesignPage::Load(const TTabulonSettings& settings)
{
    m_loaded = std::make_unique<TTabulonSettings>(settings);
    m_fontChosen = false;
    // Setting the ticks and buttons below emits their change signals. The flag makes UpdatePreview
    // return at once, so that no preview is made from a half-filled page.
    m_loading = true;
    for (int i = 0; i < clbDetails->count(); ++i) {
        // Item i stands for bit i: a value of 5, binary 101, ticks the items 0 and 2, the symbol
        // and the full name.
        const bool ticked = i < kMaxDetailBits && (settings.Details >> i & 1);
        clbDetails->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // An empty name leaves the chooser's family as it was, whereas the size is taken over even
    // when it is 0.
    if (!settings.FontName.isEmpty())
        m_dlgSelectFontName = settings.FontName;
    m_dlgSelectFontSize = settings.FontSize;
    // The label names the font in force: the chosen one, or the standard one at its standard size.
    const QString shownName = settings.FontName.isEmpty() ? kWindowFontFace : settings.FontName;
    const int shownSize = settings.FontSize > 0 ? settings.FontSize : kWindowFontPoints;
    // ShowFont refits the label and moves the button, so an unchanged font leaves the layout
    // alone.
    if (shownName != m_shownFontName || shownSize != m_shownFontSize)
        ShowFont(shownName, shownSize);
    QRadioButton* const fits[] = {rbResizeFont, rbNoFontResizeCut, rbNoFontResizeHide, rbGrowFont};
    // Sibling radio buttons refuse to clear the last tick, so each is set on
    // its own; a value outside the four chooses none.
    for (int fit = 0; fit < 4; ++fit) {
        fits[fit]->setAutoExclusive(false);
        fits[fit]->setChecked(settings.FontFit == fit);
        fits[fit]->setAutoExclusive(true);
    }
    // The flag has to be cleared before the call below, which would otherwise do nothing.
    m_loading = false;
    UpdatePreview();
}

void TElementDesignPage::UpdatePreview()
{
    // Before the first Load there is no record to lay the choices over.
    if (m_loading || !m_loaded)
        return;
    // The cell as the table would draw it with the page's choices confirmed;
    // the rest of the record as it was loaded.
    TTabulonSettings shown = *m_loaded;
    std::uint16_t details = 0;
    for (int i = 0; i < clbDetails->count() && i < kMaxDetailBits; ++i)
        if (clbDetails->item(i)->checkState() == Qt::Checked)
            details |= std::uint16_t(1u << i);
    shown.Details = details;
    // Until the chooser has been opened, the preview keeps the font of the loaded record, even an
    // empty name or a size of 0.
    if (m_fontChosen) {
        shown.FontName = m_dlgSelectFontName;
        shown.FontSize = m_dlgSelectFontSize;
    }
    // With no button on, FontFit keeps its loaded value.
    if (rbResizeFont->isChecked())
        shown.FontFit = 0;
    else if (rbNoFontResizeCut->isChecked())
        shown.FontFit = 1;
    else if (rbNoFontResizeHide->isChecked())
        shown.FontFit = 2;
    else if (rbGrowFont->isChecked())
        shown.FontFit = 3;
    const TCellStyle style = CellStyleFromSettings(shown);
    // The first pass goes on even if the style equals the initial one, because m_previewShown is
    // still false then.
    if (style == m_previewStyle && m_previewShown)
        return;
    // The style is replaced before SetData and the repaint, since the graphics were given its
    // address and have to find the new values there.
    m_previewStyle = style;
    m_previewShown = true;
    if (FPreviewElement && FPreviewElement->Graphics()) {
        FPreviewElement->Graphics()->SetData(FPreviewElement->Data());
        m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor, pbPreview->devicePixelRatioF());
        pbPreview->update();
    }
}

void TElementDesignPage::Store(TTabulonSettings& settings) const
{
    // The mask is built from zero, so bits without a list item come out as 0. Ticks on the items 0
    // and 3 give 1 + 8 = 9.
    std::uint16_t details = 0;
    for (int i = 0; i < clbDetails->count() && i < kMaxDetailBits; ++i)
        if (clbDetails->item(i)->checkState() == Qt::Checked)
            details |= std::uint16_t(1u << i);
    settings.Details = details;
    // Name and size come from the chooser's fields and not from the label. A loaded size of 0 that
    // the label shows as the standard size therefore goes back as 0 if the chooser stayed closed.
    settings.FontName = m_dlgSelectFontName;
    settings.FontSize = m_dlgSelectFontSize;
    // If no button is on, the record keeps the FontFit it came with.
    if (rbResizeFont->isChecked())
        settings.FontFit = 0;
    else if (rbNoFontResizeCut->isChecked())
        settings.FontFit = 1;
    else if (rbNoFontResizeHide->isChecked())
        settings.FontFit = 2;
    else if (rbGrowFont->isChecked())
        settings.FontFit = 3;
}

void TElementDesignPage::lblCheckAllDetailsClick()
{
    // Each box that changes emits itemChanged, so one click can run UpdatePreview up to thirteen
    // times. The repaints are only requested with update(), which Qt merges into one paint event.
    for (int i = 0; i < clbDetails->count(); ++i)
        clbDetails->item(i)->setCheckState(Qt::Checked);
}

void TElementDesignPage::lblUncheckAllDetailsClick()
{
    // With all boxes clear, the mask that Store builds is 0.
    for (int i = 0; i < clbDetails->count(); ++i)
        clbDetails->item(i)->setCheckState(Qt::Unchecked);
}

void TElementDesignPage::btnSelectFontClick()
{
    // The chooser starts on the font the label names, whatever the record held.
    QFont initial = lblFont->font();
    initial.setFamily(m_shownFontName);
    initial.setPointSize(m_shownFontSize);
    // A size of 0 from the record is replaced here by the size on show, because a QFont cannot
    // carry 0 into the dialog.
    m_dlgSelectFontName = initial.family();
    m_dlgSelectFontSize = pointsOf(initial);
    // From here on confirming stores the chooser's font, cancelled or not,
    // and the preview shows that.
    m_fontChosen = true;
    const std::optional<QFont> chosen = chooserDialogs().chooseFont(initial, this);
    if (chosen) {
        m_dlgSelectFontName = chosen->family();
        m_dlgSelectFontSize = pointsOf(*chosen);
        ShowFont(m_dlgSelectFontName, m_dlgSelectFontSize);
    }
    // Needed after a cancelled choice as well, since m_fontChosen and the chooser's values have
    // changed by then.
    UpdatePreview();
}

void TElementDesignPage::ShowFont(const QString& name, int points)
{
    m_shownFontName = name;
    m_shownFontSize = points;
    lblFont->setText(FontText(name, points));
    // The label has to be refitted before its width is read, or the button would be placed by the
    // length of the old text.
    fitLabel(lblFont);
    int left = lblFont->x() + lblFont->width() + kFontButtonGap;
    // A long name would push the button off the page, so it then stops at the right margin. On a
    // page 425 wide, a label at 165 with a width of 240 gives 411, and 411 + 22 is too far, so the
    // button goes to 425 - 7 - 22 = 396.
    if (left + btnSelectFont->width() > width())
        left = width() - kFontButtonPageMargin - btnSelectFont->width();
    SetAnchoredGeometry(btnSelectFont, QRect(QPoint(left, btnSelectFont->y()), btnSelectFont->size()));
}

bool TElementDesignPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != pbPreview)
        return TSettingsPage::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        // Drawn at the screen's resolution, as the table is.
        const qreal ratio = pbPreview->devicePixelRatioF();
        // The widget can be resized or moved to a screen with another ratio, so the canvas is
        // matched to it before the cell is painted.
        if (m_previewCanvas.size() != pbPreview->size() || m_previewCanvas.devicePixelRatio() != ratio)
            m_previewCanvas.reset(pbPreview->width(), pbPreview->height(), kPageColor, ratio);
        pbPreviewPaint();
        QPainter painter(pbPreview);
        // The target is given in logical units, so the image fills the widget however many device
        // pixels it holds.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(m_previewCanvas.size())), m_previewCanvas.image());
        // Returning true ends the handling of the paint event here. Enter and Leave return false
        // below, so the widget still receives them.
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

void TElementDesignPage::pbPreviewPaint()
{
    // Without an element the canvas stays as it is, and the event filter shows it like that.
    if (FPreviewElement)
        FPreviewElement->Paint(TRect{0, 0, pbPreview->width(), pbPreview->height()});
}

void TElementDesignPage::PaintPreview()
{
    // Painting at once brings PreviewImage() up to date before the event loop delivers the paint
    // event that update() asks for.
    pbPreviewPaint();
    pbPreview->update();
}

void TElementDesignPage::pbPreviewMouseEnter()
{
    if (!FPreviewElement || !FPreviewElement->Graphics())
        return;
    TCustomElementGraphics* graphics = FPreviewElement->Graphics();
    // Only the highlight bit is added; the other flags stay as they are.
    graphics->SetFlags(graphics->Flags() | gfHighlighted);
    PaintPreview();
}

void TElementDesignPage::pbPreviewMouseLeave()
{
    if (!FPreviewElement || !FPreviewElement->Graphics())
        return;
    TCustomElementGraphics* graphics = FPreviewElement->Graphics();
    // Takes the highlight bit away and requests an erased background in the same step, so that the
    // plain cell is not drawn over the highlighted one. The operators work in int, hence the cast
    // back to a byte.
    graphics->SetFlags(std::uint8_t((graphics->Flags() & ~gfHighlighted) | gfEraseBackground));
    PaintPreview();
}
