#include "gui/views/HintForm.h"

#include "gui/widgets/LinkLabel.h"

#include "core/data/ElectronConfiguration.h"
#include "core/data/ElementProperties.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementStyle.h"
#include "core/data/Errors.h"
#include "core/data/PictureLicenseInfo.h"
#include "core/data/TextRules.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Fonts.h"
#include "core/platform/ShellOpen.h"
#include "core/table/ElementLinks.h"
#include "core/table/TableLayout.h"
#include "gui/views/ImageBrowser.h"
#include "gui/widgets/AnchorLayout.h"
#include "gui/widgets/PlainText.h"
#include "gui/widgets/ScreenPixmap.h"
#include "gui/widgets/WindowFader.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDesignWidth = 220;
constexpr int kDesignHeight = 335;
constexpr int kMargin = 8;
constexpr int kValueLeft = 69;
constexpr int kRowHeight = 13;
// The rows are two pixels higher than the font's lines. The text sits that
// far down in its row, captions and values alike, so that the marks above
// capitals (the dots of "Ü") show, also where glyphs are drawn without
// hinting at a fractional scale, and the descenders still fit below.
constexpr QMargins kRowTextMargins(0, 2, 0, 0);
// Room below a link's line for its underline and descenders at a fractional scale.
constexpr QMargins kLinkTextMargins(0, 0, 0, 1);
constexpr int kThumbnailShift = 100;
constexpr QRect kSymbolRect(8, 8, 204, 23);
constexpr QRect kThumbnailRect(35, 37, 150, 100);
constexpr int kNumberTop = 8;
constexpr int kSymbolPixelSize = 19;
constexpr int kNumberPixelSize = 13;
constexpr int kLinksTop = 314;
constexpr int kDetailsLeft = 26;
constexpr int kVideoLeft = 128;
constexpr TColor kDefaultColor = 0xFFFFEA;
// The properties stand in a block of their own below the rows, behind a
// line, in two columns: the name (wrapped where it is long) and the value.
constexpr int kPropertiesGap = 3;
// The names' column is as wide as the longest name needs at the design
// width, and shares a narrower popup with the values.
constexpr int kPropertyNameWidth = 118;
constexpr int kPropertyNamePercent = 58;
constexpr int kColumnGap = 4;

int propertyNameWidth(int popupWidth)
{
    return std::min(kPropertyNameWidth, (popupWidth - 2 * kMargin - kColumnGap) * kPropertyNamePercent / 100);
}

constexpr Qt::WindowFlags kPopupFlags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
    | Qt::WindowDoesNotAcceptFocus;

void showError(QWidget* parent, const QString& message)
{
    showPlainCritical(parent, QGuiApplication::applicationDisplayName(), message);
}

// @return the lines a value shows in a row of the given width: each line of
// the stored text on a row of its own, broken between words where it is too
// long, and within a word only where the word alone is. A final line break
// adds no empty line.
QStringList valueLines(const QString& value, const QFontMetrics& metrics, int width)
{
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList paragraphs = text.split(u'\n');
    while (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) < width; };
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        for (const QString& word : paragraph.split(u' ')) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (fits(longer) || line.isEmpty()) {
                line = longer;
            } else {
                lines << line;
                line = word;
            }
            // A word wider than the row is broken where it reaches the edge.
            while (line.size() > 1 && !fits(line)) {
                qsizetype cut = line.size() - 1;
                while (cut > 1 && !fits(line.left(cut)))
                    --cut;
                lines << line.left(cut);
                line = line.mid(cut);
            }
        }
        lines << line;
    }
    return lines;
}

// @return how far a value's next line stands below the one before: as far
// as one row's text lies from its row's top to the next row's, so that the
// marks above capitals stay clear of the descenders above them.
int lineStep(const QFontMetrics& metrics)
{
    return std::max({kRowHeight, metrics.height() + kRowTextMargins.top(), metrics.lineSpacing()});
}

QString displayedConfiguration(const QString& stored)
{
    QString text = stored;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = DisplayElectronConfiguration(line.endsWith(u'\r') ? line.chopped(1) : line);
    return lines.join(u'\n');
}

void setTextColor(QWidget* widget, TColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, resolveColor(color));
    widget->setPalette(palette);
}

// A row's text sits on the baseline of the row's own font. QLabel would lower
// the whole line when some of its glyphs come from a taller fallback face
// (the superscript digits of "[Ar] 3d⁶ 4s²"), and clip its descenders.
// A value row shows every line of its value, one below the other.
class TRowLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void SetWrapping(bool wrapping) { m_wrapping = wrapping; }
    // @return the lines the row shows at the given width of its text.
    QStringList Lines(int width) const
    {
        return m_wrapping ? valueLines(text(), fontMetrics(), width) : QStringList{text()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
        const QRect area = contentsRect();
        const QFontMetrics metrics = fontMetrics();
        qreal baseline = area.top() + metrics.ascent();
        for (const QString& line : Lines(area.width())) {
            painter.drawText(QPointF(area.left(), baseline), line);
            baseline += lineStep(metrics);
        }
    }

private:
    bool m_wrapping = false;
};

QFont pixelFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}
}

TfrmHintForm::TfrmHintForm(QWidget* parent)
    : QWidget(parent, kPopupFlags),
      m_linkOpener(&TfrmHintForm::OpenInDefaultBrowser),
      m_color(kDefaultColor),
      m_owner(parent),
      m_designHeight(kDesignHeight),
      m_fittedHeight(kDesignHeight),
      m_contentHeight(kDesignHeight)
{
    setObjectName(QStringLiteral("frmHintForm"));
    setWindowTitle(QStringLiteral("Details"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The popup is never the active window, and Qt shows tooltips only in
    // active windows unless told otherwise; the thumbnail's licence tooltip needs it.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    const QFont font = windowFont();
    setFont(font);
    resize(kDesignWidth, kDesignHeight);
    SetColor(kDefaultColor);
    m_layout = new TAnchorLayout(this, QSize(kDesignWidth, kDesignHeight));
    constexpr Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    constexpr Qt::Edges kLeftTopRight = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge;

    shpBackground = new QFrame(this);
    shpBackground->setObjectName(QStringLiteral("shpBackground"));
    shpBackground->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpBackground->setLineWidth(1);
    shpBackground->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTextColor(shpBackground, clBlack);
    m_layout->addAnchored(shpBackground, rect(), kAllEdges);

    lblSymbol = new QLabel(this);
    lblSymbol->setObjectName(QStringLiteral("lblSymbol"));
    lblSymbol->setFont(pixelFont(font, kSymbolPixelSize));
    lblSymbol->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_layout->addAnchored(lblSymbol, kSymbolRect, kLeftTopRight);

    lblNumber = new QLabel(this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    lblNumber->setFont(pixelFont(font, kNumberPixelSize));
    lblNumber->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Sized to the number and kept at the popup's right margin.
    m_layout->addAnchored(lblNumber, QRect(kMargin, kNumberTop, kDesignWidth - 2 * kMargin, 0),
                          Qt::TopEdge | Qt::RightEdge, TAnchorRule::SizeToText);

    imgElement = new QLabel(this);
    imgElement->setObjectName(QStringLiteral("imgElement"));
    imgElement->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_layout->addAnchored(imgElement, kThumbnailRect, Qt::TopEdge, TAnchorRule::KeepCentreRatio);
    imgElement->installEventFilter(this);

    struct Row {
        const char* caption;
        const char* value;
        const char* text;
        QLabel* TfrmHintForm::*label;
    };
    static const Row rows[] = {
        {"lblNameCaption", "lblName", "Name:", &TfrmHintForm::lblName},
        {"lblCASCaption", "lblCAS", "CAS:", &TfrmHintForm::lblCAS},
        {"lblCategoryCaption", "lblCategory", "Typ:", &TfrmHintForm::lblCategory},
        {"lblAtomicMassCaption", "lblAtomicMass", "Masse:", &TfrmHintForm::lblAtomicMass},
        {"lblPhaseCaption", "lblPhase", "Zustand:", &TfrmHintForm::lblPhase},
        {"lblMeltingPointCaption", "lblMeltingPoint", "Schmelzp:", &TfrmHintForm::lblMeltingPoint},
        {"lblBoilingPointCaption", "lblBoilingPoint", "Siedep.:", &TfrmHintForm::lblBoilingPoint},
        {"lblAppearanceCaption", "lblAppearance", "Aussehen:", &TfrmHintForm::lblAppearance},
        {"lblElectronConfigCaption", "lblElectronConfig", "Elektronen:", &TfrmHintForm::lblElectronConfig},
    };
    constexpr int kFirstRowTop = 143;
    constexpr int kRowPitch = 19;
    int top = kFirstRowTop;
    for (const Row& row : rows) {
        AddCaption(row.caption, QString::fromUtf8(row.text), top);
        this->*row.label = AddValue(row.value, top);
        top += kRowPitch;
    }

    // The block takes the place of the links, which move below it.
    const int step = lineStep(QFontMetrics(font));
    const int blockTop = kLinksTop;
    bvlProperties = new QFrame(this);
    bvlProperties->setObjectName(QStringLiteral("bvlProperties"));
    bvlProperties->setFrameStyle(QFrame::HLine | QFrame::Plain);
    bvlProperties->setLineWidth(1);
    setTextColor(bvlProperties, clGray);
    m_layout->addAnchored(bvlProperties, QRect(kMargin, blockTop, kDesignWidth - 2 * kMargin, 1),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    int propertyTop = blockTop + 1 + kPropertiesGap;
    for (const TElementPropertyInfo& info : allPropertyInfos()) {
        const QString key = QString::fromLatin1(info.key);
        auto* name = new TRowLabel(info.name + u':', this);
        name->setObjectName(QStringLiteral("lblProperty") + key + QStringLiteral("Caption"));
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        name->setContentsMargins(kRowTextMargins);
        name->SetWrapping(true);
        m_valueRows.push_back(name);
        m_layout->addAnchored(name, QRect(kMargin, propertyTop, kPropertyNameWidth, kRowHeight),
                              Qt::LeftEdge | Qt::TopEdge);
        QLabel* value = AddValue(nullptr, propertyTop);
        value->setObjectName(QStringLiteral("lblProperty") + key);
        // Both columns wrap their text, and their labels say so.
        name->setWordWrap(true);
        value->setWordWrap(true);
        m_propertyNames.push_back(name);
        m_propertyRows.push_back(value);
        propertyTop += step;
    }
    const int blockHeight = propertyTop + kPropertiesGap - blockTop;
    m_contentHeight += blockHeight;

    auto addLink = [&](const char* name, const char* text, int left) {
        auto* link = new QLabel(QString::fromUtf8(text), this);
        link->setObjectName(QString::fromLatin1(name));
        QFont linkFont = font;
        linkFont.setUnderline(true);
        link->setFont(linkFont);
        setTextColor(link, clBlue);
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        link->setContentsMargins(kLinkTextMargins);
        m_layout->addAnchored(link, QRect(QPoint(left, kLinksTop + blockHeight), link->sizeHint()), Qt::TopEdge,
                              TAnchorRule::KeepCentreRatio | TAnchorRule::SizeToText);
        return link;
    };
    lblDetailsWikipedia = addLink("lblDetailsWikipedia", "Details (online)", kDetailsLeft);
    lblVideo = addLink("lblVideo", "Video (online)", kVideoLeft);
    // A screen reader presses them as links; a click goes through the event filter.
    presentAsLink(lblDetailsWikipedia);
    presentAsLink(lblVideo);
    connect(lblDetailsWikipedia, &QLabel::linkActivated, this, &TfrmHintForm::lblDetailsWikipediaClick);
    connect(lblVideo, &QLabel::linkActivated, this, &TfrmHintForm::lblVideoClick);

    // The values are the element's data as stored, never markup.
    for (QLabel* label : findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

TfrmHintForm::~TfrmHintForm() = default;

QLabel* TfrmHintForm::AddCaption(const char* name, const QString& text, int top)
{
    auto* caption = new TRowLabel(text, this);
    caption->setObjectName(QString::fromLatin1(name));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setContentsMargins(kRowTextMargins);
    m_layout->addAnchored(caption, QRect(QPoint(kMargin, top), caption->sizeHint()), Qt::LeftEdge | Qt::TopEdge,
                          TAnchorRule::SizeToText);
    return caption;
}

QLabel* TfrmHintForm::AddValue(const char* name, int top)
{
    auto* value = new TRowLabel(this);
    if (name)
        value->setObjectName(QString::fromLatin1(name));
    // The row wraps its text itself, so that its lines keep the rows' baseline.
    value->setWordWrap(false);
    value->SetWrapping(true);
    m_valueRows.push_back(value);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setContentsMargins(kRowTextMargins);
    m_layout->addAnchored(value, QRect(kValueLeft, top, kDesignWidth - kValueLeft - kMargin, kRowHeight),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    return value;
}

void TfrmHintForm::SetColor(TColor color)
{
    m_color = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, resolveColor(color));
    setPalette(palette);
}

void TfrmHintForm::SetHost(QWidget* host)
{
    if (host)
        setParent(host, Qt::Widget);
    else
        setParent(m_owner, kPopupFlags);
}

void TfrmHintForm::SetLinksEnabled(bool enabled)
{
    for (QLabel* link : {lblDetailsWikipedia, lblVideo}) {
        link->setEnabled(enabled);
        QPalette palette = link->palette();
        palette.setColor(QPalette::Disabled, QPalette::WindowText, resolveColor(clGray));
        link->setPalette(palette);
        link->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

void TfrmHintForm::SetLinkOpener(LinkOpener opener)
{
    m_linkOpener = opener ? std::move(opener) : LinkOpener(&TfrmHintForm::OpenInDefaultBrowser);
}

void TfrmHintForm::LoadElement(TChemicalElement* element)
{
    FElement = element;
    if (!element)
        return;
    const TChemicalElementData& data = element->Data();
    lblSymbol->setText(data.Symbol);
    lblNumber->setText(data.AtomicNumber);
    lblName->setText(data.Name);
    lblCAS->setText(data.CASNumber);
    lblCategory->setText(data.Category);
    lblAtomicMass->setText(data.AtomicMass);
    lblPhase->setText(data.Phase);
    lblMeltingPoint->setText(data.MeltingPoint);
    lblBoilingPoint->setText(data.BoilingPoint);
    lblAppearance->setText(data.Appearance);
    lblElectronConfig->setText(displayedConfiguration(data.ElectronConfiguration));
    // A number the table does not know shows every property as unknown.
    bool numeric = false;
    int number = data.AtomicNumber.trimmed().toInt(&numeric);
    if (!numeric)
        number = 0;
    const TElementProperties& properties = TElementProperties::builtIn();
    // A number in a note keeps its unit on its line ("0 °C", "101,325 kPa").
    static const QRegularExpression noteUnit(QStringLiteral("(\\d) (?=°C|kPa)"));
    for (std::size_t i = 0; i < m_propertyRows.size(); ++i) {
        QString text = properties.formatValueWithNotes(number, allPropertyInfos()[i].property);
        text.replace(noteUnit, QStringLiteral("\\1\u00A0"));
        m_propertyRows[i]->setText(text);
    }
    setTextColor(lblNumber, PhaseColor(data.Phase, clBlack));
    // The number's new width counts at once, not only once Qt gets round to the layout.
    m_layout->arrange();
    FitRows();

    if (const TJPEGImage* thumbnail = element->Thumbnail()) {
        imgElement->setPixmap(pixmapForScreen(thumbnail->image(), imgElement));
        imgElement->setAccessibleName(QStringLiteral("Foto: ") + data.Name.section(QLatin1Char('\n'), 0, 0).trimmed());
        TPictureLicenseInfo info;
        element->GetLicenseInfo(-1, info);
        imgElement->setToolTip(QStringLiteral("Autor / Fotograf des Bildes: ") + info.Author + QStringLiteral("\r\n")
                               + QStringLiteral("Lizenz: ") + info.License);
        if (imgElement->isHidden())
            ShiftControls(imgElement->y(), kThumbnailShift);
        imgElement->show();
        m_thumbnailClickable = QFileInfo(findProgramFile(kPictureArchiveName)).isFile();
        if (m_thumbnailClickable)
            imgElement->setCursor(Qt::PointingHandCursor);
        else
            imgElement->unsetCursor();
    } else {
        if (!imgElement->isHidden())
            ShiftControls(imgElement->y(), -kThumbnailShift);
        imgElement->hide();
        imgElement->clear();
        m_thumbnailClickable = false;
        imgElement->unsetCursor();
    }
}

void TfrmHintForm::ShiftControls(int fromTop, int delta)
{
    if (height() != m_fittedHeight)
        m_designHeight = height();
    UndoRowGrowth();
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget* control = m_layout->itemAt(i)->widget();
        const QRect design = m_layout->designRect(control);
        if (control && design.y() >= fromTop)
            m_layout->setDesignRect(control, design.translated(0, delta));
    }
    QRect thumbnail = m_layout->designRect(imgElement);
    thumbnail.moveTop(fromTop);
    m_layout->setDesignRect(imgElement, thumbnail);
    m_designHeight += delta;
    m_contentHeight += delta;
    FitRows();
}

void TfrmHintForm::SetDesignSize(QSize size)
{
    m_designHeight = size.height();
    m_fittedHeight = height();
    resize(size.width(), height());
    FitRows();
}

QSize TfrmHintForm::DesignSize() const
{
    return QSize(width(), height() != m_fittedHeight ? height() : m_designHeight);
}

void TfrmHintForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width wraps the values anew.
    FitRows();
}

void TfrmHintForm::UndoRowGrowth()
{
    for (const auto& [control, rect] : m_ungrownRects)
        m_layout->setDesignRect(control, rect);
    m_ungrownRects.clear();
}

void TfrmHintForm::SplitPropertyColumns()
{
    // Design rectangles are in the popup's design width; an edge anchored
    // right follows the popup's own width.
    const int nameWidth = propertyNameWidth(width());
    const int valueLeft = kMargin + nameWidth + kColumnGap;
    for (std::size_t i = 0; i < m_propertyRows.size(); ++i) {
        QRect name = m_layout->designRect(m_propertyNames[i]);
        name.setWidth(nameWidth);
        m_layout->setDesignRect(m_propertyNames[i], name);
        QRect value = m_layout->designRect(m_propertyRows[i]);
        value.setLeft(valueLeft);
        value.setRight(kDesignWidth - kMargin - 1);
        m_layout->setDesignRect(m_propertyRows[i], value);
    }
}

void TfrmHintForm::FitRows()
{
    if (!m_layout)
        return;
    // A size given from outside, with resize(), is the new design size.
    if (height() != m_fittedHeight)
        m_designHeight = height();
    UndoRowGrowth();
    SplitPropertyColumns();
    // A row's top and how much it grows: as much as the longest of the
    // texts that stand side by side in it need.
    std::vector<std::pair<int, int>> growths;
    int grown = 0;
    for (QLabel* row : m_valueRows) {
        auto* value = static_cast<TRowLabel*>(row);
        const int textWidth = m_layout->placement(value, size()).width() - value->contentsMargins().left()
            - value->contentsMargins().right();
        const int extra = (std::max<int>(1, int(value->Lines(textWidth).size())) - 1) * lineStep(value->fontMetrics());
        if (extra <= 0)
            continue;
        const int top = m_layout->designRect(value).top();
        const auto same = std::find_if(growths.begin(), growths.end(), [top](const auto& g) { return g.first == top; });
        if (same == growths.end()) {
            growths.emplace_back(top, extra);
            grown += extra;
        } else if (extra > same->second) {
            grown += extra - same->second;
            same->second = extra;
        }
    }
    if (grown > 0) {
        for (int i = 0; i < m_layout->count(); ++i) {
            QWidget* control = m_layout->itemAt(i)->widget();
            if (!control || control == shpBackground)
                continue;
            const QRect ungrown = m_layout->designRect(control);
            QRect rect = ungrown;
            for (const auto& [top, extra] : growths) {
                if (ungrown.top() > top)
                    rect.translate(0, extra);
                else if (ungrown.top() == top
                         && std::find(m_valueRows.begin(), m_valueRows.end(), control) != m_valueRows.end())
                    rect.setHeight(rect.height() + extra);
            }
            if (rect != ungrown) {
                m_ungrownRects.emplace_back(control, ungrown);
                m_layout->setDesignRect(control, rect);
            }
        }
    }
    // The popup grows downwards as far as its rows need, and never below its design size.
    m_fittedHeight = std::max(m_designHeight, m_contentHeight + grown);
    if (height() != m_fittedHeight)
        resize(width(), m_fittedHeight);
    // A hidden popup gets its resize event only when it is shown.
    m_layout->arrange();
}

bool TfrmHintForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched == imgElement) {
        showPlainToolTip(*static_cast<QHelpEvent*>(event), imgElement);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint())) {
            if ((control == lblDetailsWikipedia || control == lblVideo) && !control->isEnabled())
                return true;
            if (control == lblDetailsWikipedia) {
                lblDetailsWikipediaClick();
                return true;
            }
            if (control == lblVideo) {
                lblVideoClick();
                return true;
            }
            if (control == imgElement && m_thumbnailClickable) {
                imgElementClick();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmHintForm::HideAtOnce()
{
    // A blend still running would otherwise bring the window back or hide it late.
    windowFader().stop(this);
    hide();
}

void TfrmHintForm::imgElementClick()
{
    HideAtOnce();
    if (!m_imageBrowser || !FElement)
        return;
    try {
        m_imageBrowser->LoadElement(FElement);
    } catch (const ETabulonError& error) {
        showError(m_owner, error.message());
        return;
    }
    m_imageBrowser->exec();
}

void TfrmHintForm::lblDetailsWikipediaClick()
{
    OpenLink(TElementLink::Article);
}

void TfrmHintForm::lblVideoClick()
{
    OpenLink(TElementLink::Video);
}

void TfrmHintForm::OpenLink(TElementLink link)
{
    HideAtOnce();
    if (!FElement)
        return;
    try {
        m_linkOpener(link, *FElement);
    } catch (const ETabulonError& error) {
        showError(m_owner, error.message());
    }
}

QString TfrmHintForm::DefaultLinkAddress(TElementLink link, const TChemicalElement& element,
                                         bool wikipediaPrintView, TDataEdition edition)
{
    const int number = parseAtomicNumber(element.Data().AtomicNumber);
    if (link == TElementLink::Video)
        return ElementVideoUrl(number).toString();
    QString title = ArticleTitle(number, edition);
    if (title.isEmpty())
        title = element.Data().Name;
    return ArticleUrl(title, wikipediaPrintView).toString();
}

void TfrmHintForm::OpenInDefaultBrowser(TElementLink link, TChemicalElement& element)
{
    shellOpen(QUrl(DefaultLinkAddress(link, element)));
}
