#pragma once

#include "gui/views/WebBrowserControl.h"

#include <QDateTime>
#include <QUrl>
#include <QWebEnginePage>

#include <cstdint>
#include <functional>

// The page of the browser window's view. Every navigation of the page and of
// its frames, and every request for a new window, is put to the window's
// before-navigation rule first.
class TBrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    // @param decide sets cancel to refuse the navigation.
    using Decide = std::function<void(const TWebNavigation& navigation, bool& cancel)>;
    // @param userGesture gives the number of the user's click or key press in
    // the page just before, or 0 when there was none.
    TBrowserPage(QWebEngineProfile* profile, QObject* parent, Decide decide, std::function<std::uint64_t()> userGesture);

    // Frees the pages that took new-window requests but never navigated.
    void DropNewWindowPages();
    // Called just before the window loads an address itself: until the page
    // has committed a new entry of its history, a redirect of the main frame
    // can only be the server's answer to that load.
    void WindowLoads();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // The browser window shows one page only: a new window gets a page of no
    // view that only catches the address it was meant to show.
    QWebEnginePage* createWindow(WebWindowType type) override;
    // A page shows no questions of its own: they would look like the
    // program's, and one that comes back at once would hold the window.
    // Alerts are dropped, questions answered with "no", prompts cancelled;
    // only the question on leaving is answered with "leave".
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    // The engine's history is the one record of commits that is up to date
    // when the next navigation is asked about; its signals come later.
    struct HistoryMark {
        int count = 0;
        int index = -1;
        QUrl url;
        QDateTime visited;
        bool operator==(const HistoryMark&) const = default;
    };
    HistoryMark CurrentMark() const;

    Decide m_decide;
    std::function<std::uint64_t()> m_userGesture;
    bool m_windowLoaded = false;
    HistoryMark m_beforeLoad;
};
