#pragma once

#include "views/WebBrowserControl.h"

#include <QWebEnginePage>

#include <functional>

// The page of the browser window's view. Every navigation of the page and of
// its frames, and every request for a new window, is put to the window's
// before-navigation rule first.
class TBrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    // @param decide sets cancel to refuse the navigation.
    using Decide = std::function<void(const TWebNavigation& navigation, bool& cancel)>;
    TBrowserPage(QWebEngineProfile* profile, QObject* parent, Decide decide);

    // Frees the pages that took new-window requests but never navigated.
    void DropNewWindowPages();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    // The browser window shows one page only: a new window gets a page of no
    // view that only catches the address it was meant to show.
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    Decide m_decide;
};
