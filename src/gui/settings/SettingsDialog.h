#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QImage;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TAnchorLayout;
class TChemicalElement;
class TElementDesignPage;
class TPopupWindowPage;
class TSettingsPage;
class TTabulonSettings;
class TfrmHintForm;

// When a settings dialog builds its pages and its button bar.
enum class TPageBuilding {
    // At creation: a dialog that is about to be shown.
    AtOnce,
    // When the dialog is first shown, or earlier when it is given an element
    // or a record to show: a dialog that may never be shown need not pay for
    // its pages. Its navigation tree comes then too, or when a node is asked for.
    WhenShown,
};

// The modal dialog "Einstellungen" that edits the settings record. A tree on
// the left chooses one of nine pages, each a class of its own that owns its
// controls and its part of the record; the dialog keeps the tree, the button
// bar, and the order in which the pages load and store. Confirming writes the
// record in place; cancelling leaves it.
//
// The dialog frees itself once it has closed, after control has returned to
// the event loop, so its opener may still read it right after exec().
class TfrmSettingsDialog final : public QDialog {
public:
    // Modal results; callers act only on mrOk.
    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;
    static constexpr int kPageCount = 9;

    // The popup is borrowed while the dialog is shown, never owned; it may be
    // null for a dialog that is never shown.
    TfrmSettingsDialog(QWidget* owner, TfrmHintForm* hintForm, TPageBuilding building = TPageBuilding::AtOnce);
    ~TfrmSettingsDialog() override;

    // Makes the dialog's own copy of the element for the preview cell and fills
    // the popup with it. With nullptr the preview element stays empty.
    void SetPreviewElement(const TChemicalElement* element);
    // Remembers the record, which must outlive the dialog, and shows its values.
    void LoadSettings(TTabulonSettings& settings);
    // Remembers the record, which confirming writes, and shows the values of
    // shown: the state the program is in (SettingsInForce).
    void LoadSettings(TTabulonSettings& settings, const TTabulonSettings& shown);
    // Asked with the choices on confirming, before they reach the record:
    // when it answers false (having told the user why), the dialog stays open
    // and the record as it was, for another try.
    void SetConfirmation(std::function<bool(const TTabulonSettings& chosen)> confirm);

    // @return the index of a node counted through the whole expanded tree, or -1.
    int NodeIndex(const QTreeWidgetItem* node);
    // @return the node at that index, or nullptr.
    QTreeWidgetItem* NodeAt(int index);
    // @return the preview copy, or nullptr before the pages are built.
    const TChemicalElement* PreviewElement() const;
    // @return the image the preview cell is painted into; builds the pages if need be.
    const QImage& PreviewImage();
    // @return the font the font chooser holds, which confirming stores; an
    // empty name and 0 before the pages are built.
    QString SelectedFontName() const;
    int SelectedFontSize() const;

    void setVisible(bool visible) override;
    void done(int result) override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Creates the splitter, the tree and its nodes once.
    void BuildNavigation();
    void CreateWindow();
    void BuildPages();
    void WidenForText();
    void CreateButtonBar();
    void ArrangePages();
    void SelectNode(int index);

    void FormCreate();
    void FormShow();
    void FormHide();
    void FormClose();
    void trvNavigationChange();
    void trvNavigationCollapsing(QTreeWidgetItem* node);
    void btnCancelClick();
    void btnOkClick();

    TTabulonSettings* FSettings = nullptr;
    std::function<bool(const TTabulonSettings&)> m_confirm;
    // The pages in the order of the tree's nodes, which is also the order in
    // which they load and store the record; empty until they are built.
    std::array<TSettingsPage*, kPageCount> FPages{};
    TElementDesignPage* m_elementDesign = nullptr;
    TPopupWindowPage* m_popupWindow = nullptr;
    TfrmHintForm* m_hintForm;

    QTreeWidget* trvNavigation = nullptr;
    QSplitter* splNaviSeparator = nullptr;
    QWidget* pnlPages = nullptr;
    QWidget* pnlButtons = nullptr;
    QCheckBox* chbBlockInternet = nullptr;
    TAnchorLayout* m_layout = nullptr;
};
