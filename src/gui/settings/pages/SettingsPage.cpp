/*
 * Provides the frame and the control factories that the settings pages are built from. Each
 * factory creates a control as a child of the page or of a panel, names it and registers it with
 * the anchoring layout of that parent, which places it from its design rectangle. Arrange reruns
 * these layouts for the current size, while WidthShortOfText measures the finished controls to
 * tell how much wider the page has to be. Tags are kept as dynamic properties on the controls, so
 * any QObject can carry one.
 */
#include "gui/settings/pages/SettingsPage.h"

#include "gui/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QScrollArea>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace {

const char* const kTagProperty = "Tag";
// Capitals with accents and letters with descenders: the glyphs that reach
// furthest above and below the line in the program's German texts.
const QString kTallGlyphs = QStringLiteral("ÄÖÜgjpqy");

// @return the anchoring layout of a page or of a panel on it.
TAnchorLayout& layoutOf(QWidget* parent)
{
    // The parent must already have its TAnchorLayout: a panel needs one before its first radio
    // button is created. The assertion checks this in debug builds only.
    auto* layout = dynamic_cast<TAnchorLayout*>(parent->layout());
    Q_ASSERT(layout);
    return *layout;
}

}

void setBackground(QWidget* widget, TColor color)
{
    // Buttons fill their background with the button colour, other widgets with the window colour.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), resolveColor(color));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void fitLabel(QLabel* label)
{
    const QFontMetrics metrics(label->font());
    // The tall glyphs are measured together with the text, so a label with plain letters gets the
    // same vertical margins as one with accents and descenders.
    const QRect tall = metrics.tightBoundingRect(kTallGlyphs + label->text());
    // The rectangle is relative to the baseline, with negative values above it. With an ascent of
    // 12 and a top of -14, the label gets 2 pixels more above.
    const int above = qMax(0, -tall.top() - metrics.ascent());
    const int below = qMax(0, tall.top() + tall.height() - metrics.descent());
    // Slanted letters such as "A" and "V" reach a pixel beyond their advance.
    int before = 0;
    int after = 0;
    // The sideways overhang depends on the text's own first and last letters, so the tall glyphs
    // are left out here. Ink from -1 with a width of 52 and an advance of 50 gives 1 pixel on each
    // side.
    if (!label->wordWrap() && !label->text().isEmpty()) {
        const QRect ink = metrics.tightBoundingRect(label->text());
        before = qMax(0, -ink.left());
        after = qMax(0, ink.left() + ink.width() - metrics.horizontalAdvance(label->text()));
    }
    label->setContentsMargins(before, above, after, below);
    if (!label->wordWrap())
        label->adjustSize();
}

// The page starts at its design size, the size on which the controls' rectangles are based.
TSettingsPage::TSettingsPage(const char* name, QWidget* parent)
    : QWidget(parent), m_layout(new TAnchorLayout(this, kDesignSize))
{
    setObjectName(QString::fromLatin1(name));
    setMinimumSize(kMinimumSize);
    setBackground(this, kPageColor);
    setGeometry(QRect(QPoint(0, 0), kDesignSize));
}

// Does nothing here, as does Store, so a page without settings need not override either.
void TSettingsPage::Load(const TTabulonSettings&)
{
}

void TSettingsPage::Store(TTabulonSettings&) const
{
}

void TSettingsPage::Arrange()
{
    // The page's own layout runs first because it sizes the panels whose layouts are arranged
    // next.
    m_layout->arrange();
    for (QWidget* panel : findChildren<QWidget*>())
        if (auto* layout = dynamic_cast<TAnchorLayout*>(panel->layout()))
            layout->arrange();
}

int TSettingsPage::WidthShortOfText() const
{
    // The step in which a wrapping text is given more room, and the most it gets.
    constexpr int kWrapStep = 4;
    constexpr int kWrapMost = 400;
    // Holds the largest shortage found so far; starting at 0 keeps controls with room to spare
    // from making the result negative.
    int shortBy = 0;
    for (const QWidget* control : findChildren<QWidget*>()) {
        // A window that the page holds for a while brings its own layout.
        const QScrollArea* area = nullptr;
        // The search climbs from the parent up to the page, so it finds a scroll area at any depth
        // between them.
        for (const QWidget* w = control->parentWidget(); w && w != this && !area; w = w->parentWidget())
            area = qobject_cast<const QScrollArea*>(w);
        if (area)
            continue;
        // A radio group answers for its items.
        if (dynamic_cast<const TRadioGroup*>(control->parentWidget()))
            continue;
        // Stays -1 for controls that have no single text width to compare, such as sliders, panels
        // and wrapping labels.
        int needed = -1;
        if (const auto* group = dynamic_cast<const TRadioGroup*>(control)) {
            needed = group->TextFitWidth();
        } else if (qobject_cast<const QAbstractButton*>(control)) {
            needed = control->sizeHint().width();
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (!label->wordWrap()) {
                needed = label->sizeHint().width();
            } else {
                // A wrapping text has its design height and takes more lines as it narrows.
                int more = 0;
                // Tries wider and wider until the text fits the label's present height. A label
                // 413 wide whose text fits from 420 on is tried at 417 and 421 and reports 8; a
                // text that never fits stops at 400.
                while (more < kWrapMost && label->heightForWidth(label->width() + more) > label->height())
                    more += kWrapStep;
                shortBy = qMax(shortBy, more);
            }
        }
        if (needed < 0)
            continue;
        // The position is taken relative to the page, so controls inside panels count too. A check
        // box at 6 that needs 440 ends at 446, which is 20 beyond the design width of 426.
        const int right = control->mapTo(this, QPoint(0, 0)).x() + needed;
        shortBy = qMax(shortBy, right - kDesignSize.width());
    }
    return shortBy;
}

int TSettingsPage::Tag(const QObject* control)
{
    // An unset property yields an invalid QVariant, which toInt turns into 0.
    return control ? control->property(kTagProperty).toInt() : 0;
}

void TSettingsPage::SetTag(QObject* control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

void TSettingsPage::Anchor(QWidget* control, Qt::Edges edges, TAnchorRules rules)
{
    m_layout->addAnchored(control, edges, rules);
}

void TSettingsPage::Anchor(QWidget* control, const QRect& rect, Qt::Edges edges, TAnchorRules rules)
{
    m_layout->addAnchored(control, rect, edges, rules);
}

QLabel* TSettingsPage::CreateLabel(const char* name, const QString& text, int left, int top, Qt::Edges edges)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    // Sizing comes before anchoring, since Anchor without a rectangle takes the label's current
    // geometry.
    fitLabel(label);
    Anchor(label, edges, TAnchorRule::SizeToText);
    return label;
}

QLabel* TSettingsPage::CreateWrappingLabel(const char* name, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fitLabel(label);
    m_layout->addAnchored(label, rect, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    return label;
}

TLinkLabel* TSettingsPage::CreateLink(const char* name, const QString& text, int left, int top,
                                      TLinkLabel::ClickHandler handler)
{
    auto* link = new TLinkLabel(text, this, std::move(handler));
    link->setObjectName(QString::fromLatin1(name));
    link->move(left, top);
    fitLabel(link);
    Anchor(link, kTopLeft, TAnchorRule::SizeToText);
    return link;
}

QRadioButton* TSettingsPage::CreateRadioButton(QWidget* parent, const char* name, const QString& text,
                                               const QRect& rect, Qt::Edges edges)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Callers count rect from the parent's outer edge, the layout from inside its frame. With a
    // frame 2 pixels wide, a button given at (5, 9) is registered at (3, 7).
    layoutOf(parent).addAnchored(button, rect.translated(-parent->contentsRect().topLeft()), edges,
                                 TAnchorRule::GrowToText);
    return button;
}

QCheckBox* TSettingsPage::CreateCheckBox(const char* name, const QString& text, const QRect& rect)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    m_layout->addAnchored(box, rect, kTopLeft, TAnchorRule::GrowToText);
    return box;
}

TRadioGroup* TSettingsPage::CreateRadioGroup(const char* name, const QString& caption, const QStringList& items,
                                             const QRect& rect)
{
    auto* group = new TRadioGroup(caption, items, this);
    group->setObjectName(QString::fromLatin1(name));
    m_layout->addAnchored(group, rect, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge, TAnchorRule::GrowToText);
    return group;
}

QSlider* TSettingsPage::CreateSlider(const char* name, const QRect& rect, int minimum, int maximum,
                                     int tickInterval, int position)
{
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    // The range has to be set before the position: a new slider ends at 99 and would cut a
    // position such as 220 down to that.
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(tickInterval);
    slider->setSingleStep(1);
    slider->setPageStep(tickInterval);
    slider->setValue(position);
    m_layout->addAnchored(slider, rect, kTopLeft);
    return slider;
}
