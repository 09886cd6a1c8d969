#pragma once

#include "core/platform/Types.h"
#include "gui/widgets/AnchorLayout.h"
#include "gui/widgets/LinkLabel.h"

#include <QSize>
#include <QWidget>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSlider;
class TRadioGroup;
class TTabulonSettings;

// One page of the settings dialog: a white panel that owns its controls,
// shows its part of the settings record and writes it back. The dialog
// places every page over the whole page area and keeps the order in which
// the pages load and store.
class TSettingsPage : public QWidget {
public:
    // The page area at the dialog's design size, where the controls' places are given.
    static constexpr QSize kDesignSize{426, 318};
    static constexpr QSize kMinimumSize{424, 310};

    TSettingsPage(const char* name, QWidget* parent);

    // Shows the page's part of the record.
    virtual void Load(const TTabulonSettings& settings);
    // Writes the page's part of the record.
    virtual void Store(TTabulonSettings& settings) const;

    // Places the controls for the page's current size. Hidden pages get no
    // resize events, so the dialog calls this whenever the page area changes.
    void Arrange();
    // @return how much wider than its design the page must be for every text
    // on it to show whole in the font in use; 0 when the design's width will do.
    int WidthShortOfText() const;

    // @return the Tag of a control, the integer that ties it to a value; 0 when it has none.
    static int Tag(const QObject* control);
    static void SetTag(QObject* control, int tag);

protected:
    // Every control is placed by the layout of its parent, the page or a
    // panel on it, and grows where its text needs more than its design width.
    QLabel* CreateLabel(const char* name, const QString& text, int left, int top, Qt::Edges edges = kTopLeft);
    QLabel* CreateWrappingLabel(const char* name, const QString& text, const QRect& rect);
    TLinkLabel* CreateLink(const char* name, const QString& text, int left, int top,
                           TLinkLabel::ClickHandler handler);
    QRadioButton* CreateRadioButton(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                                    Qt::Edges edges = kTopLeft);
    QCheckBox* CreateCheckBox(const char* name, const QString& text, const QRect& rect);
    TRadioGroup* CreateRadioGroup(const char* name, const QString& caption, const QStringList& items,
                                  const QRect& rect);
    QSlider* CreateSlider(const char* name, const QRect& rect, int minimum, int maximum, int tickInterval,
                          int position);

    // Places a control of the page at its current geometry or at rect, anchored as given.
    void Anchor(QWidget* control, Qt::Edges edges, TAnchorRules rules = {});
    void Anchor(QWidget* control, const QRect& rect, Qt::Edges edges, TAnchorRules rules = {});
    // Moves an anchored control; its new place is kept when the page is resized.
    void SetAnchoredGeometry(QWidget* control, const QRect& rect) { m_layout->setAnchoredGeometry(control, rect); }

    static constexpr Qt::Edges kTopLeft = Qt::LeftEdge | Qt::TopEdge;

private:
    TAnchorLayout* m_layout;
};

// The colour of every page and of the panels and boxes on it.
inline constexpr TColor kPageColor = clWhite;

// Fills the widget's background with the colour.
void setBackground(QWidget* widget, TColor color);

// Gives a label the room around its line that the glyphs reach beyond the
// font's ascent, descent and the text's advance (accents, descenders and
// slanted letters), and sizes a label that does not wrap to its text.
void fitLabel(QLabel* label);
