#pragma once

#include "core/data/DataEdition.h"
#include "core/platform/Types.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QLabel;
class QFrame;
class TAnchorLayout;
class TChemicalElement;
class TfrmImageBrowser;

// The two online pages of an element that the popup links to.
enum class TElementLink { Article, Video };

// The borderless popup beside the pointer with one element's data, its
// thumbnail and two links. It never takes the keyboard focus, so the table
// keeps receiving keys while it is shown.
class TfrmHintForm final : public QWidget {
public:
    explicit TfrmHintForm(QWidget* parent = nullptr);
    ~TfrmHintForm() override;

    // Fills the popup; the popup only refers to the element, which must outlive
    // its use here (until the next LoadElement).
    void LoadElement(TChemicalElement* element);
    // @return the element shown last, or nullptr before the first fill.
    TChemicalElement* Element() const { return FElement; }

    // Every control whose top is at or below fromTop moves by delta, the
    // thumbnail stays at fromTop and the popup's height changes by delta.
    void ShiftControls(int fromTop, int delta);

    // The size the popup is given, which the settings keep. A value whose
    // lines or length need more than one row grows its row, and the popup
    // grows downwards beyond this size as far as the rows need; it never
    // becomes smaller than it. A plain resize() sets it as well.
    void SetDesignSize(QSize size);
    QSize DesignSize() const;

    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    // Makes the popup a child of host (the settings dialog's preview area) or,
    // with nullptr, a borderless top-level popup again.
    void SetHost(QWidget* host);

    // The user's clicks. Each hides the popup first.
    void imgElementClick();
    void lblDetailsWikipediaClick();
    void lblVideoClick();

    // What opening a link means: given the link and the element, it opens the
    // page. The default hands the address to the system's default browser.
    using LinkOpener = std::function<void(TElementLink link, TChemicalElement& element)>;
    void SetLinkOpener(LinkOpener opener);
    // Switched off, the two link labels are drawn disabled and do nothing.
    void SetLinksEnabled(bool enabled);
    // The window the thumbnail opens; without one a click on it only hides the popup.
    void SetImageBrowser(TfrmImageBrowser* browser) { m_imageBrowser = browser; }

    // @return whether a click on the thumbnail opens the image browser.
    bool ThumbnailClickable() const { return m_thumbnailClickable; }

    // @return the element's page on the web; the article (under its title in
    // the edition of the data) in its printable form when wikipediaPrintView
    // is set.
    // @throws EConvertError when the video page is asked for and the atomic
    // number is not a decimal integer.
    static QString DefaultLinkAddress(TElementLink link, const TChemicalElement& element,
                                      bool wikipediaPrintView = false,
                                      TDataEdition edition = TDataEdition::Standard);
    // The opener used until SetLinkOpener replaces it.
    static void OpenInDefaultBrowser(TElementLink link, TChemicalElement& element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OpenLink(TElementLink link);
    void HideAtOnce();
    QLabel* AddCaption(const char* name, const QString& text, int top);
    QLabel* AddValue(const char* name, int top);
    // Gives every value row the lines its text needs at the present width,
    // moves what lies below it down and sizes the popup to fit.
    void FitRows();
    // Puts the rows and what lies below them back to one line each.
    void UndoRowGrowth();
    // Shares the popup's width between the properties' names and values.
    void SplitPropertyColumns();

    TChemicalElement* FElement = nullptr;
    TfrmImageBrowser* m_imageBrowser = nullptr;
    LinkOpener m_linkOpener;
    TColor m_color;
    bool m_thumbnailClickable = false;
    QWidget* m_owner;
    TAnchorLayout* m_layout = nullptr;
    // The height the popup was given, and the one it last gave itself.
    int m_designHeight;
    int m_fittedHeight;
    // How high the popup's contents are with every row one line high.
    int m_contentHeight;
    // The design rectangles as they were before the rows grew.
    std::vector<std::pair<QWidget*, QRect>> m_ungrownRects;
    // Every row that wraps its text, the property names among them.
    std::vector<QLabel*> m_valueRows;
    // The property values, in the order of the property table.
    std::vector<QLabel*> m_propertyRows;
    std::vector<QLabel*> m_propertyNames;

    QFrame* shpBackground;
    QLabel* lblSymbol;
    QLabel* lblNumber;
    QLabel* imgElement;
    QLabel* lblName;
    QLabel* lblCAS;
    QLabel* lblCategory;
    QLabel* lblAtomicMass;
    QLabel* lblPhase;
    QLabel* lblMeltingPoint;
    QLabel* lblBoilingPoint;
    QLabel* lblAppearance;
    QLabel* lblElectronConfig;
    QFrame* bvlProperties;
    QLabel* lblDetailsWikipedia;
    QLabel* lblVideo;
};
