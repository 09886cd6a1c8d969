#pragma once

#include "core/platform/Types.h"

#include <QComboBox>

#include <vector>

// A drop-down list of colour swatches: the sixteen standard colours, four
// extended ones and the system colours. With the custom entry it also offers
// "Benutzerdefiniert...", which opens the colour chooser, followed by the
// custom colours defined in the chooser.
class TColorBox final : public QComboBox {
    Q_OBJECT

public:
    explicit TColorBox(bool customEntries, QWidget* parent = nullptr);

    // @return the colour of the chosen item; black when nothing is chosen.
    TColor Selected() const;
    // Chooses the item of that colour. A colour that is not listed becomes the
    // custom entry's colour, or, in a box without one, an entry of its own.
    void SetSelected(TColor color);
    bool HasCustomEntry() const { return m_customEntries; }
    // What a screen reader calls the box: whose colour it holds, followed by
    // the colour chosen ("Farbe der Halogene: Gelb (#F0E68C)").
    void SetColorOwner(const QString& owner);

    // @return the colour's name in the list, or for another colour the name
    // of the nearest plain colour with its hexadecimal value.
    static QString ColorDescription(TColor color);

    // The listed colours with their names, in list order.
    struct NamedColor {
        TColor color;
        const char* name;
    };
    static const std::vector<NamedColor>& ListedColors();

    // Brings the chooser's custom colours up to date before the list opens.
    void showPopup() override;

signals:
    // The user chose a colour, either from the list or with the chooser.
    void Change();

private:
    enum ItemKind { ikListed, ikCustom, ikCustomColor, ikOther };

    void AddItem(const QString& name, TColor color, ItemKind kind, int at = -1);
    void SetItemColor(int index, TColor color);
    void RefreshCustomColors();
    void Activated(int index);
    void UpdateAccessibleName();

    bool m_customEntries;
    int m_lastIndex = -1;
    QString m_owner;
};
