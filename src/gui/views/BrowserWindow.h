#pragma once

#include "core/table/SettingsTypes.h"

#include <QDialog>
#include <QList>
#include <QUrl>

#include <cstdint>
#include <memory>

class QMenu;
class TAnchorLayout;
class TChemicalElement;
class TWebBrowserControl;
struct TWebContextMenu;
struct TWebNavigation;

// The program's own browser window for the element links. It stays on the
// page it was asked to show: a page never moves itself, and every other page
// that the user follows from there, or that the page itself tries to load,
// is refused. Links the user follows go where the link option says, one for
// each click; what a page starts on its own goes nowhere. The window lives from start-up to
// the end and is only hidden when closed; the web engine behind it starts
// with the first page it shows.
class TfrmBrowserWindow final : public QDialog {
    Q_OBJECT
public:
    // The window centres itself on its parent, the main window, when shown.
    explicit TfrmBrowserWindow(QWidget* parent = nullptr);
    ~TfrmBrowserWindow() override;

    // Shows the address modally and returns when the user has closed the
    // window; where no web engine can run, hands the address to the default
    // browser instead and returns at once. An empty address does nothing,
    // and so does any address while the internet is blocked.
    void OpenElementLink(const QUrl& address);

    // Tells the window that the pointer has rested on the element (its
    // details are shown): on a second element, a link is likely to come, and
    // the engine's libraries load ahead (PrepareEngine).
    void ElementRested(const TChemicalElement* element);
    // Loads the web engine's libraries ahead of the first page, on a thread
    // of their own. Does nothing while the internet is blocked, while
    // element links open elsewhere, or once the view exists.
    void PrepareEngine();
    // Whether element links open in this window (by the link options), so
    // that loading the engine ahead is worth its memory; true at first.
    void SetElementLinksOpenHere(bool openHere);

    // Remembers the address and has the view load it, creating the view (and
    // starting the web engine) first when this is the first page.
    // @return false when no web engine can run here, or the internet is
    // blocked; nothing loads then.
    bool OpenURL(const QUrl& URL);

    // Drops the page with all that runs in it, so that nothing plays on while
    // the window is hidden; the remembered address stays.
    void FormClose();
    // The rule for every navigation of the page and its frames (see the
    // class comment); "about:blank" and addresses whose host contains
    // "googleads" (advertisement frames) are let through as well, except in
    // a page that has begun to show.
    void wbBrowserBeforeNavigate2(const TWebNavigation& navigation, bool& Cancel);

    // Where links the user clicks inside a page go (NotChosen as DefaultBrowser).
    void SetBrowserLinkOption(TBrowserLinkOption option);
    TBrowserLinkOption BrowserLinkOption() const { return m_linkOption; }
    // While blocked, nothing loads, the web engine is not started, a page
    // already shown gives way to an empty page, and no address is handed on.
    void SetInternetBlocked(bool blocked);
    bool InternetBlocked() const { return m_internetBlocked; }

    // Back and Forward among the pages opened inside the window (only with
    // TBrowserLinkOption::InWindow, where links open there).
    // @return false when there is no page in that direction.
    bool GoBack();
    bool GoForward();
    bool CanGoBack() const;
    bool CanGoForward() const;
    // Loads the page shown again, in the window.
    // @return false when there is no page.
    bool Reload();

    // The page's context menu, in German, with only what works here: Back,
    // Forward and Reload in the window, copying the link's address or the
    // selected text, and opening the link (or else the page) in the default
    // browser, which the blocked internet disables.
    std::unique_ptr<QMenu> ContextMenu(const TWebContextMenu& request);

    // @return the address the window navigated to last (after the server
    // redirects of its loading), empty before the first.
    const QUrl& URL() const { return FURL; }
    // @return the web view, or nullptr before the first page.
    TWebBrowserControl* Browser() const { return m_browser.get(); }

    // @return whether the two addresses name the same page as the web engine
    // normalises addresses: the percent-encoding of characters that need none
    // or that are not ASCII, the case of scheme, host and percent-escapes, a
    // default port, the "/" of a bare host, and the part after "#" (a place
    // on the page) do not count. An escaped reserved character ("%2F",
    // "%26") never equals the character itself.
    static bool SameAddress(const QUrl& a, const QUrl& b);

signals:
    // The page's main frame has finished loading, successfully or with the
    // engine's error page.
    void PageLoadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    bool CreateBrowser();
    // Loads the address that waited for the window's first paint.
    void OpenPending();
    // Lets the view load the address as the window's own load.
    void Load(const QUrl& url);
    // Where a refused address goes: only a link the user followed (userLink
    // the number of the click, 0 for what the page started on its own), and
    // only the first one of each click.
    void Dispose(const QUrl& url, std::uint64_t userLink);
    void OpenInWindow(const QUrl& url);
    void CopyAddress(const QUrl& url);
    void HandToDefaultBrowser(const QUrl& url);
    void ShowContextMenu(const TWebContextMenu& request);

    QUrl FURL;
    std::unique_ptr<TWebBrowserControl> m_browser;
    TAnchorLayout* m_layout;
    // The window's plain face over the view, from the closing of an article
    // until the next one has drawn itself, so that the article before it is
    // never seen again.
    QWidget* m_face = nullptr;
    // The address of the window's own load in progress: the element's page
    // (then FURL follows its server redirects) or the blank page.
    QUrl m_requested;
    // The pages opened in the window since the element link, for Back and Forward.
    QList<QUrl> m_pages;
    qsizetype m_page = -1;
    TBrowserLinkOption m_linkOption = TBrowserLinkOption::NotChosen;
    bool m_internetBlocked = false;
    bool m_engineFailureReported = false;
    // The click whose link was last sent on.
    std::uint64_t m_disposedLink = 0;
    // The element link whose loading starts once the window is on the screen.
    QUrl m_pending;
    const TChemicalElement* m_restedOn = nullptr;
    int m_rests = 0;
    bool m_elementLinksOpenHere = true;
    bool m_preparing = false;
};
