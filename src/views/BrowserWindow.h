#pragma once

#include <QDialog>
#include <QUrl>

#include <memory>

class QVBoxLayout;
class TWebBrowserControl;
struct TWebNavigation;

// The program's own browser window for the element links. It stays on the
// page it was asked to show: every other page that the user follows from
// there, or that the page itself tries to load, is refused and handed to the
// system's default browser. The window lives from start-up to the end and is
// only hidden when closed; the web engine behind it starts with the first
// page it shows.
class TfrmBrowserWindow final : public QDialog {
    Q_OBJECT
public:
    // The window centres itself on its parent, the main window, when shown.
    explicit TfrmBrowserWindow(QWidget* parent = nullptr);
    ~TfrmBrowserWindow() override;

    // Shows the address modally and returns when the user has closed the
    // window; where no web engine can run, hands the address to the default
    // browser instead and returns at once. An empty address does nothing.
    void OpenElementLink(const QUrl& address);

    // Remembers the address and has the view load it, creating the view (and
    // starting the web engine) first when this is the first page.
    // @return false when no web engine can run here; nothing loads then.
    bool OpenURL(const QUrl& URL);

    // Leaves a blank page behind, so that nothing plays on while the window
    // is hidden; the remembered address stays.
    void FormClose();
    // The rule for every navigation of the page and its frames (see the
    // class comment); "about:blank" and addresses that contain "googleads"
    // (advertisement frames) are let through as well.
    void wbBrowserBeforeNavigate2(const TWebNavigation& navigation, bool& Cancel);

    // @return the address the window navigated to last (after the redirects
    // of its loading), empty before the first.
    const QUrl& URL() const { return FURL; }
    // @return the web view, or nullptr before the first page.
    TWebBrowserControl* Browser() const { return m_browser.get(); }

    // @return whether the two addresses name the same page as the web engine
    // normalises addresses: percent-encoding, case of scheme and host, a
    // default port, the "/" of a bare host, and the part after "#" (a place
    // on the page) do not count.
    static bool SameAddress(const QUrl& a, const QUrl& b);

signals:
    // The page's main frame has finished loading, successfully or with the
    // engine's error page.
    void PageLoadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool CreateBrowser();
    void HandToDefaultBrowser(const QUrl& url);

    QUrl FURL;
    std::unique_ptr<TWebBrowserControl> m_browser;
    QVBoxLayout* m_layout;
    // The main frame is loading the address asked for, so a server redirect
    // it gets is where that page now lives.
    bool m_loadingRequestedPage = false;
    bool m_engineFailureReported = false;
};
