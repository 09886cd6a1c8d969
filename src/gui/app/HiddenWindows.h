#pragma once

#include "gui/app/MainWindow.h"
#include "gui/app/WidgetDetailsPopup.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/BrowserWindow.h"
#include "gui/views/HintForm.h"
#include "gui/views/ImageBrowser.h"

#include <QPointer>

#include <memory>

// The windows that live beside the main window from start-up to the end and
// stay hidden until they are asked for, created in this order: the details
// popup, the image browser, the settings dialog and the browser window.
//
// Each window has one owner. The popup is a window of its own with no Qt
// parent, owned here. The image browser, the settings dialog and the browser
// window are children of the main window, which deletes them; they are only
// watched here, so that neither the order of destruction nor the settings
// dialog deleting itself when it is closed can leave a dangling pointer.
class THiddenWindows {
public:
    // Creates the windows and ties them to the main window.
    explicit THiddenWindows(TfrmMain& frmMain);
    // Unties them from the main window, if it is still there.
    ~THiddenWindows();
    THiddenWindows(const THiddenWindows&) = delete;
    THiddenWindows& operator=(const THiddenWindows&) = delete;

    TfrmHintForm* hintForm() const { return frmHintForm.get(); }
    TWidgetDetailsPopup* hintPopup() const { return m_hintPopup.get(); }
    TfrmImageBrowser* imageBrowser() const { return frmImageBrowser; }
    // Never shown: every opening of the settings creates a dialog of its own,
    // so this one builds its pages only if it is ever shown.
    TfrmSettingsDialog* settingsDialog() const { return frmSettingsDialog; }
    TfrmBrowserWindow* browserWindow() const { return frmBrowserWindow; }

private:
    // The popup's links follow the main window's settings.
    void FollowSettings();

    QPointer<TfrmMain> m_frmMain;
    std::unique_ptr<TfrmHintForm> frmHintForm;
    std::unique_ptr<TWidgetDetailsPopup> m_hintPopup;
    QPointer<TfrmImageBrowser> frmImageBrowser;
    QPointer<TfrmSettingsDialog> frmSettingsDialog;
    QPointer<TfrmBrowserWindow> frmBrowserWindow;
};
