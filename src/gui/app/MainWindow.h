#pragma once

#include "core/data/DataEdition.h"
#include "gui/app/TableKeyboard.h"

#include <QList>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class DetailsPopup;
class QUrl;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class TfrmDataSheet;
class TfrmTrendChart;
class TAnchorLayout;
class TColoringBar;
struct TTableColoring;
class TImageButton;
class TPaintBox;
class TPerodicTable;
class TTableWarmUp;
class TTabulonSettings;
class TfrmBrowserWindow;
class TfrmHintForm;

// Where the pointer stands for the hover timer.
enum class THoverState {
    // The pointer has left the table.
    Left,
    // It moved since the timer's last tick.
    Moved,
    // A whole interval passed without a move.
    Resting,
    // A key was pressed in the table: no popup until the pointer moves again.
    Keyboard,
};

// The main window: the toolbar with the search box, and the periodic table
// below it, which follows the window's size. It owns the settings and the
// table model, tracks the pointer over the table and drives the details popup.
class TfrmMain final : public QWidget, private TableKeyboardHost {
    Q_OBJECT
public:
    // Creates the controls, the settings and the table; a table that fails to
    // load is reported in a message box and the window goes on without it.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The popup that the pointer tracking shows beside the pointer, and the
    // window behind it, which the settings dialog shows as its live preview
    // (none for a popup of another kind); neither is owned.
    void SetHintForm(DetailsPopup* popup, TfrmHintForm* window = nullptr);
    DetailsPopup* HintForm() const { return m_hintForm; }

    // Opens element N's article.
    void OpenElementLink(int n);
    // The one place that decides where the program's links go: the browser
    // window, the default browser, the clipboard or nowhere, as the settings say.
    void OpenLink(const QUrl& address, bool elementLink);
    // The window that element links open in; not owned. Without one they go
    // to the default browser.
    void SetBrowserWindow(TfrmBrowserWindow* window) { m_browserWindow = window; }

    // @return the table model, or nullptr when the table failed to load.
    TPerodicTable* table() const { return Table.get(); }
    TTabulonSettings& settings() const { return *Settings; }
    THoverState hoverState() const { return tmrHintTimerTag; }
    // @return the number of the highlighted element, or 0 for none.
    std::uint8_t hoveredElement() const { return HoveredElement; }
    // @return the last pointer position over the table that counted as a move.
    QPoint lastPointer() const { return QPoint(LastX, LastY); }

    // Window events.
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void pbTablePaint();
    void pnlToolbarResize();
    void lblWikipediaLinkClick();
    void imgSettingsClick();
    // Takes the confirmed settings into effect: the group and period
    // captions, the cells, the hover timer's interval and the links, and
    // repaints the table.
    void ApplySettings();
    // Shows the elements of the edition: reloads the table's data in place
    // and applies the search text to it again; the window, the search box and
    // the settings stay as they are. A stream that cannot be read is reported
    // in a message box, and the table keeps the data it had.
    void ShowDataEdition(TDataEdition edition);
    // The toolbar's check boxes switch the cells' names and masses.
    void chbDrawOptionsClick();
    // Their labels toggle them.
    void lblFullNameClick();
    void lblAtomicMassClick();
    // @return whether the settings of an earlier run were read at start-up.
    bool KeptSettingsLoaded() const { return m_keptSettingsLoaded; }

    // The colouring's choice above the transition metals changed: the table
    // and the settings follow it, and a kept settings file soon after.
    void pnlColoringChange(const TTableColoring& coloring);
    TColoringBar* coloringBar() const { return pnlColoring; }

    // Pointer feedback of the two image buttons.
    void imgCancelSearchMouseEnter(QWidget* sender);
    void imgCancelSearchMouseLeave(QWidget* sender);
    void imgCancelSearchMouseDown(QWidget* sender);
    void imgCancelSearchMouseUp(QWidget* sender);
    // Moves the control's top and left edges outwards by N pixels (inwards for
    // a negative N); the bottom and right edges stay.
    static void GrowControl(QWidget* control, int n);

    // Pointer tracking over the table and the hover timer.
    void pbTableMouseEnter();
    void pbTableMouseLeave();
    void pbTableMouseMove(QObject* sender, Qt::KeyboardModifiers shift, int x, int y);
    void tmrHintTimerTimer();
    void pbTableClick();

    // The search box.
    void edtSearchChange();
    void edtSearchEnter();
    void edtSearchExit();
    // @return true when the key was used up (Escape).
    bool edtSearchKeyPress(int key);
    void imgCancelSearchClick();

    // The data sheet (Ctrl+T), the trend chart (Ctrl+G), printing (Ctrl+P)
    // and saving the table as a picture (Ctrl+S); each of the windows is made
    // when first opened and then shown again as it was left.
    void OpenDataSheet();
    void OpenTrendChart();
    void PrintTableDialog();
    void SavePictureDialog();
    // Writes the table as shown to the file, in the format its extension
    // names (PNG pngWidth pixels wide, SVG or PDF).
    // @throws ETabulonError when the format is unknown or the file cannot be written.
    void SaveTablePicture(const QString& path, int pngWidth);
    // @return the data sheet or the chart window, or nullptr before they were first opened.
    TfrmDataSheet* dataSheet() const { return m_dataSheet; }
    TfrmTrendChart* trendChart() const { return m_trendChart; }
    // @return the elements the data sheet's selection highlights in the table.
    const QList<int>& sheetHighlights() const { return m_sheetHighlights; }

    // What the keyboard's Alt+D, Alt+V and Alt+B do to the popup: the same
    // as its clicks. Without it those keys do nothing.
    void SetDetailsActions(std::function<void(TDetailsAction)> actions) { m_detailsActions = std::move(actions); }

signals:
    // Emitted after every paint of the table.
    void tablePainted();
    // ApplySettings has run; the windows beside this one follow the settings.
    void SettingsApplied();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // The toolbar's buttons and the keys of the data sheet, the chart,
    // printing and saving a picture; the buttons follow the gear in the tab order.
    void CreateOutputControls();
    void HighlightSheetElements(const QList<int>& numbers);
    // The windows' sizes and the sheet's columns go into the settings, and
    // into the kept file while settings are kept.
    void KeepWindowSettings();
    // Shrinks the window to the screen's work area and moves it onto it.
    void FitToWorkArea();
    // Makes the cell texts a point larger (1) or smaller (-1), or gives them
    // the settings' size again (0), at once.
    void ZoomCellTexts(int step);
    void LayoutControls();
    void SetSearchFontColor(bool focused);
    void GiveFocusBack();
    // Runs the move handler where the system pointer is, when that is over
    // the table and not on the popup.
    void FollowPointer();
    // Hides a popup the pointer brought up once the pointer is over neither
    // the table nor the popup, wherever it went.
    void HidePopupLeftBehind();
    // Reads the kept settings at start-up and applies them when there are any.
    void LoadKeptSettings();
    // Writes the chosen settings of a confirmed dialog while they are to be
    // kept, and deletes the file when keeping was switched off in it.
    // @return false, after a message over the dialog, when that failed.
    bool KeepSettings(const TTabulonSettings& chosen, bool keptBefore, QWidget* dialog);
    bool LinksEnabled() const;
    // Puts the colouring's controls at the top of the legend area and keeps
    // that band free of the key; hides them where the area is too small.
    void PlaceColoringBar();
    // Writes the kept settings file after a change of the colouring.
    void KeepColoring();

    // The keyboard's way through the window: the tab order, the focus of the
    // toolbar's buttons and link, Ctrl+F, and the table's keys.
    void SetUpKeyboard();
    // The number of matches as the search box's tooltip.
    void UpdateSearchFeedback();
    TPerodicTable* KeyboardTable() const override;
    void KeyboardUsed() override;
    void OpenElementArticle(int n) override;
    void ShowDetailsBeside(int n, const QPoint& screenPoint) override;
    bool DetailsShownFor(int n) const override;
    bool HideDetails() override;
    void ActivateDetails(TDetailsAction action) override;
    void StartSearchWith(const QString& text) override;

    std::unique_ptr<TPerodicTable> Table;
    // Draws the first table on another thread while the window is built.
    std::unique_ptr<TTableWarmUp> m_tableWarmUp;
    std::unique_ptr<TTabulonSettings> Settings;
    // The delay of the last confirmed settings, which entering the table
    // brings back; none before any confirmation.
    std::optional<int> m_confirmedHintDelay;

    std::int32_t LastX = 0;
    std::int32_t LastY = 0;
    std::uint8_t HoveredElement = 0;
    THoverState tmrHintTimerTag = THoverState::Left;

    TPaintBox* pbTable;
    QWidget* pnlToolbar;
    QLabel* imgToolbar;
    QLabel* Label1;
    QLineEdit* edtSearch;
    TImageButton* imgCancelSearch;
    QCheckBox* chbFullName;
    QLabel* lblFullName;
    QCheckBox* chbAtomicMass;
    QLabel* lblAtomicMass;
    TImageButton* imgSettings;
    QLabel* lblDataSource;
    QLabel* lblWikipediaLink;
    QTimer* tmrHintTimer;
    TColoringBar* pnlColoring;
    QTimer* tmrKeepColoring;

    TAnchorLayout* m_layout;
    TAnchorLayout* m_toolbarLayout;
    DetailsPopup* m_hintForm = nullptr;
    bool m_keptSettingsLoaded = false;
    bool m_fittedWithFrame = false;
    TfrmHintForm* m_hintWindow = nullptr;
    TfrmBrowserWindow* m_browserWindow = nullptr;
    // Whether the search box is entered: it stays so while a context menu or
    // another program has the keyboard.
    bool m_searchEntered = false;
    TTableKeyboard* m_keyboard = nullptr;
    // The element whose popup the keyboard asked for, while that popup shows.
    int m_keyboardPopupElement = 0;
    std::function<void(TDetailsAction)> m_detailsActions;

    QToolButton* btnDataSheet = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnSavePicture = nullptr;
    TfrmDataSheet* m_dataSheet = nullptr;
    TfrmTrendChart* m_trendChart = nullptr;
    QList<int> m_sheetHighlights;
};
