/*
 * Fills a combo box with colour swatches and keeps the choice, the swatches and the accessible
 * name in step. Each row carries its colour and its kind as item data, and rows are found by
 * these, except for the custom entry, which sits at row 0. A user's choice runs through Activated,
 * which may ask the chooser first and then emits Change; SetSelected chooses from code without
 * that signal. m_lastIndex holds the last settled choice, to which a cancelled chooser returns.
 */
#include "gui/widgets/ColorBox.h"

#include "gui/widgets/ChooserDialogs.h"

#include <QAccessibleWidget>
#include <QColorDialog>
#include <QPainter>
#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace {

constexpr int kItemHeight = 16;
constexpr int kVisibleItems = 12;
constexpr int kSwatchSize = 12;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kCustomSlotRole = Qt::UserRole + 2;
// QColorDialog fills the custom slots it has not been given with white.
const QColor kUnusedCustomColor(255, 255, 255);

constexpr TColor systemColor(int index)
{
    return kSystemColorFlag | TColor(index);
}

QIcon swatchIcon(TColor color)
{
    QPixmap pixmap(kSwatchSize, kSwatchSize);
    pixmap.fill(resolveColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the width it is given, so 11 puts
    // the frame on the outermost pixels of the 12-pixel swatch.
    painter.drawRect(0, 0, kSwatchSize - 1, kSwatchSize - 1);
    return QIcon(pixmap);
}

QString hexName(TColor color)
{
    return resolveColor(color).name(QColor::HexRgb).toUpper();
}

// Written as 0xRRGGBB, the order that qRed, qGreen and qBlue read. The TColor values in
// ListedColors have red in the low byte instead: red is 0xFF0000 here and 0x0000FF there.
struct PlainColor {
    QRgb rgb;
    const char* name;
};

// The colours a colour is named after when it is not one of the list's.
constexpr PlainColor kPlainColors[] = {
    {0x000000, "Schwarz"},   {0x404040, "Dunkelgrau"}, {0x808080, "Grau"},     {0xC8C8C8, "Hellgrau"},
    {0xFFFFFF, "Weiß"},      {0x8B0000, "Dunkelrot"},  {0xFF0000, "Rot"},      {0xFFC0CB, "Rosa"},
    {0xFFA500, "Orange"},    {0xA0522D, "Braun"},      {0xF5F5DC, "Beige"},    {0xFFFF00, "Gelb"},
    {0xF0E68C, "Hellgelb"},  {0x808000, "Oliv"},       {0x008000, "Grün"},     {0x90EE90, "Hellgrün"},
    {0x40E0D0, "Türkis"},    {0xADD8E6, "Hellblau"},   {0x0000FF, "Blau"},     {0x00008B, "Dunkelblau"},
    {0xEE82EE, "Violett"},   {0x800080, "Lila"},
};

// Takes the plain colour with the smallest weighted squared distance. For (250, 10, 10), Rot gives
// 3*25 + 4*100 + 2*100 = 675 and Dunkelrot 3*12321 + 400 + 200 = 37563, so Rot wins. On a tie the
// earlier table entry stays, as only a smaller distance replaces it.
QString nearestPlainName(const QColor& color)
{
    const PlainColor* nearest = &kPlainColors[0];
    long best = -1;
    for (const PlainColor& plain : kPlainColors) {
        const long dr = color.red() - qRed(plain.rgb);
        const long dg = color.green() - qGreen(plain.rgb);
        const long db = color.blue() - qBlue(plain.rgb);
        // The eye's weights for red, green and blue, roughly.
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = &plain;
        }
    }
    return QString::fromUtf8(nearest->name);
}

// Qt names a combo box by its current text on this platform, which for a
// colour box says only the colour; this one says whose colour it is as well.
class TColorBoxAccessible final : public QAccessibleWidget {
public:
    explicit TColorBoxAccessible(TColorBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const TColorBox*>(widget());
        switch (t) {
        case QAccessible::Name:
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        case QAccessible::Value:
            return box->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The list that drops down, as Qt's own combo boxes give it.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(static_cast<TColorBox*>(widget())->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == static_cast<const TColorBox*>(widget())->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    // Both actions go through showPopup, so the custom colours are refreshed here too before the
    // list opens.
    void doAction(const QString& actionName) override
    {
        if ((actionName == showMenuAction() || actionName == pressAction()) && widget()->isEnabled())
            static_cast<TColorBox*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

// Qt asks its factories with the name of an object's class and then with those of its base
// classes. Returning nullptr for other names leaves those widgets to the remaining factories.
QAccessibleInterface* colorBoxAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TColorBox::staticMetaObject.className()))
        return nullptr;
    auto* box = qobject_cast<TColorBox*>(object);
    return box ? new TColorBoxAccessible(box) : nullptr;
}

}

const std::vector<TColorBox::NamedColor>& TColorBox::ListedColors()
{
    static const std::vector<NamedColor> colors = {
        // The sixteen standard colours.
        {0x000000, "Schwarz"},
        {0x000080, "Kastanienbraun"},
        {0x008000, "Grün"},
        {0x008080, "Oliv"},
        {0x800000, "Marineblau"},
        {0x800080, "Purpur"},
        {0x808000, "Petrol"},
        {0x808080, "Grau"},
        {0xC0C0C0, "Silber"},
        {0x0000FF, "Rot"},
        {0x00FF00, "Hellgrün"},
        {0x00FFFF, "Gelb"},
        {0xFF0000, "Blau"},
        {0xFF00FF, "Fuchsia"},
        {0xFFFF00, "Aqua"},
        {0xFFFFFF, "Weiß"},
        // The extended colours.
        {0xC0DCC0, "Dollargrün"},
        {0xF0CAA6, "Himmelblau"},
        {0xF0FBFF, "Creme"},
        {0xA4A0A0, "Mittelgrau"},
        // The system colours, by their index in the desktop's colour scheme.
        {systemColor(0), "Bildlaufleiste"},
        {systemColor(1), "Desktop"},
        {systemColor(2), "Aktive Titelleiste"},
        {systemColor(3), "Inaktive Titelleiste"},
        {systemColor(4), "Menü"},
        {systemColor(5), "Fensterhintergrund"},
        {systemColor(6), "Fensterrahmen"},
        {systemColor(7), "Menütext"},
        {systemColor(8), "Fenstertext"},
        {systemColor(9), "Titelleistentext"},
        {systemColor(10), "Aktiver Rahmen"},
        {systemColor(11), "Inaktiver Rahmen"},
        {systemColor(12), "Anwendungshintergrund"},
        {systemColor(13), "Markierung"},
        {systemColor(14), "Markierter Text"},
        {systemColor(15), "Schaltflächenfläche"},
        {systemColor(16), "Schaltflächenschatten"},
        {systemColor(17), "Deaktivierter Text"},
        {systemColor(18), "Schaltflächentext"},
        {systemColor(19), "Inaktiver Titelleistentext"},
        {systemColor(20), "Schaltflächenglanz"},
        {systemColor(21), "3D-Schatten dunkel"},
        {systemColor(22), "3D-Licht"},
        {systemColor(23), "QuickInfo-Text"},
        {systemColor(24), "QuickInfo-Hintergrund"},
        {systemColor(26), "Hyperlink"},
        {systemColor(27), "Verlauf aktive Titelleiste"},
        {systemColor(28), "Verlauf inaktive Titelleiste"},
        {systemColor(29), "Menümarkierung"},
        {systemColor(30), "Menüleiste"},
    };
    return colors;
}

// Compares the stored values, not the resolved ones, so a listed system colour keeps its own name
// even when the desktop shows it as plain white. A colour outside the list that resolves to
// #F0E68C gives "Hellgelb (#F0E68C)".
QString TColorBox::ColorDescription(TColor color)
{
    for (const NamedColor& entry : ListedColors())
        if (entry.color == color)
            return QString::fromUtf8(entry.name);
    return QStringLiteral("%1 (%2)").arg(nearestPlainName(resolveColor(color)), hexName(color));
}

TColorBox::TColorBox(bool customEntries, QWidget* parent) : QComboBox(parent), m_customEntries(customEntries)
{
    // Qt keeps accessibility factories for the whole process, so the static initialiser installs
    // this one with the first box only.
    static const bool accessibleBoxes = [] {
        QAccessible::installFactory(colorBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessibleBoxes);
    // While the box was being built, Qt may have made and kept the interface
    // of a plain combo box for it; it makes way for the colour box's.
    if (QAccessibleInterface* cached = QAccessible::queryAccessibleInterface(this);
        cached && !dynamic_cast<TColorBoxAccessible*>(cached))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
    // The styled delegate honours the items' size hints, which keeps every row 16 pixels high.
    setItemDelegate(new QStyledItemDelegate(this));
    setIconSize(QSize(kSwatchSize, kSwatchSize));
    // A scrolling list of a few rows, rather than one as tall as all the colours.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    setMaxVisibleItems(kVisibleItems);
    // The custom entry has to be added first: SetSelected and RefreshCustomColors take row 0 for
    // it.
    if (m_customEntries)
        AddItem(QStringLiteral("Benutzerdefiniert..."), clBlack, ikCustom);
    for (const NamedColor& entry : ListedColors())
        AddItem(QString::fromUtf8(entry.name), entry.color, ikListed);
    SetSelected(clBlack);
    // Qt emits activated only for the user's choice, also when the same row is chosen again,
    // whereas currentIndexChanged follows changes made in code as well. That is why SetSelected
    // causes no Change.
    connect(this, &QComboBox::activated, this, &TColorBox::Activated);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorBox::UpdateAccessibleName);
}

void TColorBox::SetColorOwner(const QString& owner)
{
    m_owner = owner;
    UpdateAccessibleName();
}

// Without an owner the name is left alone. The colour comes from ColorDescription rather than the
// row's text, as the custom entry's text does not say which colour it holds.
void TColorBox::UpdateAccessibleName()
{
    if (m_owner.isEmpty())
        return;
    const int index = currentIndex();
    const QString colour = index < 0 ? QString() : ColorDescription(Selected());
    setAccessibleName(colour.isEmpty() ? m_owner : m_owner + QStringLiteral(": ") + colour);
}

TColor TColorBox::Selected() const
{
    const int index = currentIndex();
    return index < 0 ? clBlack : TColor(itemData(index).toUInt());
}

// Looks first for a row that already holds the colour, custom colours and the ikOther row
// included. The custom entry is skipped, since its colour is only what was last put there; it
// takes the colour when no other row matches.
void TColorBox::SetSelected(TColor color)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, kKindRole).toInt() != ikCustom && TColor(itemData(i).toUInt()) == color) {
            setCurrentIndex(i);
            m_lastIndex = i;
            return;
        }
    }
    if (m_customEntries) {
        SetItemColor(0, color);
        setCurrentIndex(0);
    } else {
        // One entry stands for whatever colour the list lacks.
        int other = -1;
        for (int i = 0; i < count() && other < 0; ++i)
            if (itemData(i, kKindRole).toInt() == ikOther)
                other = i;
        // The ikOther row is appended at first need and reused afterwards, so the list grows by
        // one such row at most.
        if (other < 0) {
            AddItem(hexName(color), color, ikOther);
            other = count() - 1;
        } else {
            SetItemColor(other, color);
            setItemText(other, hexName(color));
        }
        setCurrentIndex(other);
    }
    m_lastIndex = currentIndex();
    // setCurrentIndex signals nothing when the row was current already, yet its colour may have
    // changed, so the name is updated explicitly.
    UpdateAccessibleName();
}

void TColorBox::showPopup()
{
    if (m_customEntries)
        RefreshCustomColors();
    QComboBox::showPopup();
}

void TColorBox::AddItem(const QString& name, TColor color, ItemKind kind, int at)
{
    const int index = at < 0 ? count() : at;
    insertItem(index, swatchIcon(color), name, QVariant::fromValue(uint(color)));
    setItemData(index, int(kind), kKindRole);
    setItemData(index, QSize(0, kItemHeight), Qt::SizeHintRole);
}

void TColorBox::SetItemColor(int index, TColor color)
{
    setItemData(index, QVariant::fromValue(uint(color)));
    setItemIcon(index, swatchIcon(color));
}

void TColorBox::RefreshCustomColors()
{
    // The chooser's custom colours follow the custom entry; they are rebuilt
    // each time the list opens, as the chooser may have changed them.
    const int current = currentIndex();
    const bool currentWasCustomColor = current >= 0 && itemData(current, kKindRole).toInt() == ikCustomColor;
    // Read before the rows go, because removing the current row makes the combo box choose another
    // one.
    const TColor currentColor = Selected();
    // Runs backwards, because removeItem moves the later rows up and a forward loop would skip the
    // row after each removal.
    for (int i = count() - 1; i >= 0; --i)
        if (itemData(i, kKindRole).toInt() == ikCustomColor)
            removeItem(i);
    int at = 1;
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
        const QColor color = QColorDialog::customColor(slot);
        if (!color.isValid() || color == kUnusedCustomColor)
            continue;
        // The number is the chooser's slot, not the row: with only slots 0 and 2 in use, the rows
        // read "Eigene Farbe 1" and "Eigene Farbe 3".
        AddItem(QStringLiteral("Eigene Farbe %1").arg(slot + 1), fromQColor(color), ikCustomColor, at);
        setItemData(at, slot, kCustomSlotRole);
        ++at;
    }
    // A current custom colour has lost its row, so it is looked up again by value. Any other
    // current row is still there but may have moved: with three custom colours added and none
    // removed, row 5 becomes row 8, and m_lastIndex has to follow.
    if (currentWasCustomColor)
        SetSelected(currentColor);
    else
        m_lastIndex = currentIndex();
}

void TColorBox::Activated(int index)
{
    if (index >= 0 && itemData(index, kKindRole).toInt() == ikCustom) {
        const QColor initial = resolveColor(TColor(itemData(index).toUInt()));
        const std::optional<QColor> chosen = chooserDialogs().chooseColor(initial, this);
        if (!chosen) {
            // A cancelled chooser leaves the earlier choice in place.
            setCurrentIndex(m_lastIndex);
            return;
        }
        SetItemColor(index, fromQColor(*chosen));
        // The name was last built when the row became current, with the old colour, and changing a
        // row's data emits no currentIndexChanged.
        UpdateAccessibleName();
    }
    m_lastIndex = index;
    emit Change();
}
