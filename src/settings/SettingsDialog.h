#pragma once

#include "platform/ImageCanvas.h"
#include "platform/Types.h"

#include <QDialog>
#include <QFont>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TChemicalElement;
class TColorBox;
class TRadioGroup;
class TTabulonSettings;
class TfrmHintForm;

// @return the component name with its leading lower-case prefix replaced:
// ("cobHalogensColors", "stt") gives "sttHalogensColors". Every character from
// "a" upwards counts as a prefix character; the last character is always kept.
QString ReplaceNamePrefix(const QString& name, const QString& prefix);

// The modal dialog "Einstellungen" that edits the settings record. A tree on
// the left chooses one of eight pages; the page "Elemente" previews a table
// cell and the page "Popupfenster" holds the live details popup while the
// dialog is shown. Confirming writes the record in place; cancelling leaves it.
//
// Controls that stand for a value carry it as their Tag, the integer dynamic
// property "Tag" (see Tag()): a colour swatch its colour slot, a placement
// button its ShowPeriods value, an overview link the tree node it leads to.
//
// The dialog frees itself once it has closed, after control has returned to
// the event loop, so its opener may still read it right after exec().
class TfrmSettingsDialog final : public QDialog {
public:
    // Modal results; callers act only on mrOk.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int kPageCount = 8;
    static constexpr int kColorRows = 10;

    // The popup is borrowed while the dialog is shown, never owned; it may be
    // null for a dialog that is never shown.
    TfrmSettingsDialog(QWidget* owner, TfrmHintForm* hintForm);
    ~TfrmSettingsDialog() override;

    // Makes the dialog's own copy of the element for the preview cell and fills
    // the popup with it. With nullptr the preview element stays empty.
    void SetPreviewElement(const TChemicalElement* element);
    // Remembers the record, which must outlive the dialog, and shows its values.
    void LoadSettings(TTabulonSettings& settings);

    // @return the Tag of a control, 0 when it has none.
    static int Tag(const QObject* control);
    static void SetTag(QObject* control, int tag);
    // @return the colour a swatch shows.
    static TColor SwatchColor(const QLabel* swatch);
    static void SetSwatchColor(QLabel* swatch, TColor color);
    // @return the index of a node counted through the whole expanded tree, or -1.
    int NodeIndex(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* NodeAt(int index) const;
    const TChemicalElement* PreviewElement() const { return FPreviewElement.get(); }
    // @return the font the font chooser holds, which confirming stores.
    QString SelectedFontName() const { return m_dlgSelectFontName; }
    int SelectedFontSize() const { return m_dlgSelectFontSize; }
    // @return the image the preview cell is painted into.
    const QImage& PreviewImage();

    // Event handlers, named after their control and event.
    void FormCreate();
    void FormShow();
    void FormHide();
    void FormClose();
    void trvNavigationChange();
    void trvNavigationCollapsing(QTreeWidgetItem* node);
    void lblDesignOptionsLinkClick(QObject* sender);
    void lblMiscOptionsLinkClick(QObject* sender);
    void lblCheckAllDetailsClick();
    void lblUncheckAllDetailsClick();
    void btnSelectFontClick();
    void pbPreviewPaint();
    void pbPreviewMouseEnter();
    void pbPreviewMouseLeave();
    void chbShowPeriodsClick();
    void cobColorChange(QObject* sender);
    void lblColorClick(QObject* sender);
    void trbHintFormWidthChange();
    void trbHintFormHeightChange();
    void trbHintFormDelayChange();
    void cobHintFormColorChange();
    void lblHintFormColorClick();
    void btnCheckNewVersionClick();
    void btnInstallNewVersionClick();
    void btnCancelClick();
    void btnOkClick();

    void done(int result) override;
    void reject() override;

    QTreeWidget* trvNavigation;
    QSplitter* splNaviSeparator;
    QWidget* pnlPages;
    QWidget* pnlButtons = nullptr;
    QFrame* bvlButtons;
    QCheckBox* chbBlockInternet;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    QWidget* pnlDesignOptions;
    QLabel* lblDesignOptions;
    QLabel* lblDesignOptionsCaptions;
    QLabel* lblDesignOptionsCaptionsLink;
    QLabel* lblDesignOptionsElements;
    QLabel* lblDesignOptionsElementsLink;
    QLabel* lblDesignOptionsColors;
    QLabel* lblDesignOptionsColorsLink;
    QLabel* lblDesignOptionsPopup;
    QLabel* lblDesignOptionsPopupLink;

    QWidget* pnlTableCaptions;
    TRadioGroup* rgGroupNames;
    QCheckBox* chbShowPeriods;
    QFrame* pnlShowPeriods;
    QRadioButton* rbShowPeriodShellLeft;
    QRadioButton* rbShowPeriodLeft;
    QRadioButton* rbShowShellLeft;
    QRadioButton* rbShowPeriodShellRight;
    QRadioButton* rbShowPeriodRight;
    QRadioButton* rbShowShellRight;

    QWidget* pnlElementDesign;
    QLabel* lblDetails;
    QLabel* lblCheckAllDetails;
    QLabel* lblUncheckAllDetails;
    QListWidget* clbDetails;
    QLabel* lblPreview;
    QWidget* pbPreview;
    QLabel* lblFontCaption;
    QLabel* lblFont;
    QToolButton* btnSelectFont;
    QRadioButton* rbResizeFont;
    QRadioButton* rbNoFontResizeCut;
    QRadioButton* rbNoFontResizeHide;

    QWidget* pnlColors;
    QLabel* lblColorsCaption;
    // The colour rows by colour index: swatch, colour box and link.
    std::array<QLabel*, kColorRows> sttColors;
    std::array<TColorBox*, kColorRows> cobColors;
    std::array<QLabel*, kColorRows> lblColors;

    QWidget* pnlPopupWindow;
    QLabel* lblHintFormWidth;
    QSlider* trbHintFormWidth;
    QLabel* lblHintFormHeight;
    QSlider* trbHintFormHeight;
    QLabel* lblHintFormColorCaption;
    TColorBox* cobHintFormColor;
    QLabel* lblHintFormColor;
    QLabel* lblHintFormDelay;
    QSlider* trbHintFormDelay;
    QLabel* lblHintFormDelayValue;
    QScrollArea* scbHintForm;

    QWidget* pnlMiscOptions;
    QLabel* lblMiscOptionsAutoUpdateOptions;
    QLabel* lblMiscOptionsAutoUpdateOptionsLink;
    QLabel* lblMiscOptionsLinkOptions;
    QLabel* lblMiscOptionsLinkOptionsLink;

    QWidget* pnlAutoUpdate;
    TRadioGroup* rgAutoUpdateOptions;
    QLabel* lblInstalledVersionCaption;
    QLabel* lblInstalledVersion;
    QLabel* lblCurrentServerVersionCaption;
    QLabel* lblCurrentServerVersion;
    QPushButton* btnCheckNewVersion;
    QPushButton* btnInstallNewVersion;
    QLabel* lblDownloadProgress;
    QProgressBar* prbDownloadProgress;
    QLabel* lblInstallProgress;
    QProgressBar* prbInstallProgress;

    QWidget* pnlInternetlinks;
    TRadioGroup* rgInternalLinkOptions;
    TRadioGroup* rgBrowserLinkOptions;
    QCheckBox* chbWikipediaPrintView;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // A control that keeps its distances to the edges of its parent named in
    // edges when the parent is resized; rect is its place at the parent's
    // design size.
    struct Anchor {
        QWidget* control;
        QRect rect;
        QSize parentDesign;
        Qt::Edges edges;
    };
    using ClickHandler = std::function<void(QObject* sender)>;

    void CreateWindow();
    void CreateButtonBar();
    void CreateDesignOptionsPage();
    void CreateTableCaptionsPage();
    void CreateElementDesignPage();
    void CreateColorsPage();
    void CreatePopupWindowPage();
    void CreateMiscOptionsPage();
    void CreateAutoUpdatePage();
    void CreateInternetlinksPage();
    QWidget* CreatePage(const char* name);
    QLabel* CreateLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
    QLabel* CreateWrappingLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect);
    QLabel* CreateLink(QWidget* parent, const char* name, const QString& text, int left, int top, ClickHandler handler);
    QRadioButton* CreateRadioButton(QWidget* parent, const char* name, const QString& text, const QRect& rect);
    QSlider* CreateSlider(QWidget* parent, const char* name, const QRect& rect, int minimum, int maximum,
                          int tickInterval, int position);

    void AddAnchor(QWidget* control, Qt::Edges edges);
    // Places an anchored control at its current parent size and remembers the place.
    void SetAnchoredGeometry(QWidget* control, const QRect& rect);
    void ApplyAnchors(QWidget* parent);
    void ArrangeWindow();
    void SelectNode(int index);
    void PaintPreview();
    void ReleaseHintForm();

    TTabulonSettings* FSettings = nullptr;
    std::unique_ptr<TChemicalElement> FPreviewElement;
    std::array<QWidget*, kPageCount> FPages{};

    TfrmHintForm* m_hintForm;
    // Where the popup stood as a top-level window before the dialog took it in.
    QPoint m_hintFormPosition;
    bool m_hintFormHosted = false;
    // The font chooser's font: its size may be 0, which a QFont cannot hold.
    QString m_dlgSelectFontName;
    int m_dlgSelectFontSize = 8;
    ImageCanvas m_previewCanvas;
    std::vector<Anchor> m_anchors;
    std::vector<std::pair<QObject*, ClickHandler>> m_linkHandlers;
    QObject* m_pressedLink = nullptr;
};
