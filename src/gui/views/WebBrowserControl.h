#pragma once

#include <QPoint>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

class QWidget;

// A request of the shown page, or of one of its frames, to load an address.
struct TWebNavigation {
    QUrl URL;
    // False for a frame inside the page.
    bool MainFrame = true;
    // What the engine calls a redirect: a server's answer to a load that was
    // let through, but also a page that moves itself while it loads (a meta
    // refresh, a script setting its location).
    bool Redirect = false;
    // A link was followed, by a click or by a script.
    bool LinkClicked = false;
    // The user clicked or pressed a key in the page just before, so a link
    // followed now is the user's.
    bool UserGesture = false;
    // Which of the user's clicks or key presses that was, counted from 1;
    // 0 without one. A page that starts many navigations after one click
    // gives them all the same number.
    std::uint64_t Gesture = 0;
    // Main frame only: the page of the window's last Navigate has begun to
    // show (or failed), so nothing that comes now belongs to that load.
    bool AfterCommit = false;
    // The page asked for a window of its own (a target=_blank link,
    // window.open); such a page never opens inside the browser window.
    bool NewWindow = false;
};

// Where the user asked for the page's context menu, and on what.
struct TWebContextMenu {
    QPoint GlobalPos;
    // The link under the pointer; empty elsewhere.
    QUrl LinkURL;
    // The text selected in the page; empty without a selection.
    QString SelectedText;
};

// Steps of a page's loading, for the timing of links.
enum class TWebMilestone {
    LoadStarted,
    // The main frame has begun to show the new page.
    Committed,
    // The view has drawn for the first time since the page was committed.
    FirstPaint,
    // The engine's render process for the page is running.
    RenderProcess,
};

// The embedded web view as the browser window drives it. The web engine
// lives in a module of its own that is loaded on first use (see
// WebEngineLoader.h); this interface is all the rest of the program sees of
// it, so nothing else links or starts the engine.
class TWebBrowserControl {
public:
    virtual ~TWebBrowserControl() = default;

    // The view to place in the window; named "wbBrowser". Owned by the control.
    virtual QWidget* Widget() = 0;
    // Starts loading the address in the page.
    virtual void Navigate(const QUrl& url) = 0;
    // Drops the page with everything that runs in it (scripts, timers,
    // requests, its questions on leaving), even a page that no longer
    // answers; the view shows an empty page until the next Navigate.
    virtual void Discard() = 0;
    // @return the address the page shows or is loading, as the engine has normalised it.
    virtual QUrl Url() const = 0;
    // @return the title of the shown page, or an empty text.
    virtual QString Title() const = 0;

    // Asked before every navigation of the page and of any of its frames,
    // and for every page that asks for a new window; setting cancel refuses it.
    std::function<void(const TWebNavigation& navigation, bool& cancel)> OnBeforeNavigate2;
    // Told when the page's main frame has finished loading (ok false on errors).
    std::function<void(bool ok)> OnLoadFinished;
    // Told when the mouse's back (forward false) or forward side button is
    // pressed over the page; the engine itself never moves in its history.
    std::function<void(bool forward)> OnHistoryButton;
    // Told of each step of the main frame's loading.
    std::function<void(TWebMilestone milestone)> OnMilestone;
    // Told once the page that the last Navigate asked for has drawn itself
    // on the screen (or after a while when it never does), never for the
    // page that was shown before it.
    std::function<void()> OnPageShown;
    // Asked for the context menu; the engine shows none of its own.
    std::function<void(const TWebContextMenu& request)> OnContextMenu;
};

// The one function the web engine module exports.
using TCreateWebBrowserControl = TWebBrowserControl* (*)(QWidget* parent);
inline constexpr char kCreateWebBrowserControlSymbol[] = "tabulonCreateWebBrowserControl";
