/*
 * Lets the user set one colour per category, with the swatch labels as the working copy: each
 * holds its colour in a dynamic property, and Store reads nothing else. A choice in a colour box
 * or in the chooser behind a link goes to the swatch first; the link's handler then brings the box
 * in line. The controls of a row share a name stem behind the prefixes stt, cob and lbl, which is
 * how a handler gets from its sender to the rest of the row.
 */
#include "gui/settings/pages/ColorsPage.h"

#include "core/data/ElementStyle.h"
#include "core/settings/TabulonSettings.h"
#include "gui/widgets/ChooserDialogs.h"
#include "gui/widgets/ColorBox.h"

#include <QLabel>

namespace {

constexpr int kSwatchLeft = 6;
constexpr QSize kSwatchSize(115, 15);
constexpr int kColorBoxLeft = 136;
constexpr QSize kColorBoxSize(137, 22);
constexpr int kColorLinkLeft = 282;
// The dynamic property that holds a swatch's colour as an unsigned number. SetSwatchColor writes
// it and SwatchColor reads it, so both have to use this one name.
const char* const kColorProperty = "Color";

// The stem is the shared part of the row's object names and top is the y position of the swatch.
// The caption starts with two blanks that indent it inside the coloured area.
struct ColorRow {
    const char* stem;
    int top;
    const char* caption;
};

// The rows in the order of the colour slots.
constexpr ColorRow kColorRows[TColorsPage::kColorRows] = {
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

}

QString ReplaceNamePrefix(const QString& name, const QString& prefix)
{
    // For "cobHalogensColors" the loop passes c, o and b and stops with i = 4 at the H, so mid(3)
    // keeps "HalogensColors". An empty name yields the prefix alone.
    qsizetype i = 1;
    while (i < name.size() && name.at(i - 1).unicode() >= u'a')
        ++i;
    return prefix + name.mid(i - 1);
}

TColorsPage::TColorsPage(QWidget* parent) : TSettingsPage("pnlColors", parent)
{
    CreateLabel("lblColorsCaption",
        QStringLiteral("Farben der Gruppen des Periodensystems (Farben wählen oder selbst definieren):"), 6, 5);
    for (int r = 0; r < kColorRows; ++r) {
        // The leading :: reaches the table above; inside the class the plain name means the number
        // of rows.
        const ColorRow& row = ::kColorRows[r];
        const QString stem = QString::fromLatin1(row.stem);

        QLabel* swatch = m_swatches[std::size_t(r)] = new QLabel(QString::fromUtf8(row.caption), this);
        swatch->setObjectName(QStringLiteral("stt") + stem);
        swatch->setTextFormat(Qt::PlainText);
        swatch->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Anchor(swatch, QRect(QPoint(kSwatchLeft, row.top), kSwatchSize), kTopLeft);
        // Load and Store pass this tag to the record as the colour slot, so the order of the table
        // decides which colour a swatch edits.
        SetTag(swatch, r);
        SetSwatchColor(swatch, TTabulonSettings::DefaultColors()[std::size_t(r)]);

        // Only the first row offers the custom colours.
        auto* box = m_boxes[std::size_t(r)] = new TColorBox(r == 0, this);
        box->setObjectName(QStringLiteral("cob") + stem);
        Anchor(box, QRect(QPoint(kColorBoxLeft, row.top - 2), kColorBoxSize), kTopLeft);
        connect(box, &TColorBox::Change, this, [this, box] { cobColorChange(box); });
        // The caption without its indent tells the rows apart for assistive tools, since the link
        // text is the same in each of them: "  Halogene" gives "Farbe der Halogene".
        const QString category = swatch->text().trimmed();
        box->SetColorOwner(QStringLiteral("Farbe der ") + category);

        const int linkTop = r == kLevelLinkRow ? row.top : row.top + 1;
        const QByteArray linkName = (QStringLiteral("lbl") + stem).toLatin1();
        TLinkLabel* link = CreateLink(linkName.constData(), QStringLiteral("Benutzerdefinierte Farbe"), kColorLinkLeft,
                                      linkTop, [this](QObject* sender) { lblColorClick(sender); });
        link->setAccessibleName(QStringLiteral("Benutzerdefinierte Farbe der ") + category);
    }
}

TColor TColorsPage::SwatchColor(const QLabel* swatch)
{
    // A label without the property yields 0.
    return TColor(swatch->property(kColorProperty).toUInt());
}

void TColorsPage::SetSwatchColor(QLabel* swatch, TColor color)
{
    // The property, the background and the text colour change together. With the background alone
    // changed, Store would still write the old colour.
    swatch->setProperty(kColorProperty, uint(color));
    setBackground(swatch, color);
    // The caption on the swatch reads on a colour of the user's own as the cells' texts do.
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::WindowText, resolveColor(ReadableTextColor(clBlack, color)));
    swatch->setPalette(palette);
}

void TColorsPage::Load(const TTabulonSettings& settings)
{
    // The swatches come first because the boxes below take their colours from them.
    for (QLabel* swatch : m_swatches)
        SetSwatchColor(swatch, settings.GetColor(Tag(swatch)));
    // Each box opens on its swatch's colour.
    for (int r = 0; r < kColorRows; ++r)
        m_boxes[std::size_t(r)]->SetSelected(SwatchColor(m_swatches[std::size_t(r)]));
}

void TColorsPage::Store(TTabulonSettings& settings) const
{
    for (const QLabel* swatch : m_swatches)
        settings.SetColor(Tag(swatch), SwatchColor(swatch));
}

QLabel* TColorsPage::SwatchOf(const QObject* control) const
{
    return control ? findChild<QLabel*>(ReplaceNamePrefix(control->objectName(), QStringLiteral("stt"))) : nullptr;
}

void TColorsPage::cobColorChange(QObject* sender)
{
    auto* box = qobject_cast<TColorBox*>(sender);
    if (QLabel* swatch = box ? SwatchOf(box) : nullptr)
        SetSwatchColor(swatch, box->Selected());
}

void TColorsPage::lblColorClick(QObject* sender)
{
    // A null sender ends here too, because SwatchOf returns null for it; the code below can
    // therefore use sender without a check.
    QLabel* swatch = SwatchOf(sender);
    if (!swatch)
        return;
    // The chooser works with QColor, so the colour is resolved on the way in and converted on the
    // way out. A cancelled choice leaves the swatch and the box as they are.
    const std::optional<QColor> chosen = chooserDialogs().chooseColor(resolveColor(SwatchColor(swatch)), this);
    if (!chosen)
        return;
    SetSwatchColor(swatch, fromQColor(*chosen));
    // The row's box shows the colour in force, as after a choice in its list.
    const QString boxName = ReplaceNamePrefix(sender->objectName(), QStringLiteral("cob"));
    if (auto* box = findChild<TColorBox*>(boxName))
        box->SetSelected(fromQColor(*chosen));
}
