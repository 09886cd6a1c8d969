#include "web/BrowserPage.h"

#include "web/NewWindowPage.h"

#include <QWebEngineHistory>

TBrowserPage::TBrowserPage(QWebEngineProfile* profile, QObject* parent, Decide decide,
                           std::function<bool()> userGesture)
    : QWebEnginePage(profile, parent), m_decide(std::move(decide)), m_userGesture(std::move(userGesture))
{
}

void TBrowserPage::DropNewWindowPages()
{
    qDeleteAll(findChildren<TNewWindowPage*>(Qt::FindDirectChildrenOnly));
}

void TBrowserPage::WindowLoads()
{
    m_windowLoaded = true;
    m_beforeLoad = CurrentMark();
}

TBrowserPage::HistoryMark TBrowserPage::CurrentMark() const
{
    QWebEngineHistory* entries = history();
    HistoryMark mark;
    mark.count = entries->count();
    mark.index = entries->currentItemIndex();
    if (mark.count > 0) {
        const QWebEngineHistoryItem item = entries->currentItem();
        mark.url = item.url();
        mark.visited = item.lastVisited();
    }
    return mark;
}

bool TBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    TWebNavigation navigation;
    navigation.URL = url;
    navigation.MainFrame = isMainFrame;
    navigation.Redirect = type == NavigationTypeRedirect;
    navigation.LinkClicked = type == NavigationTypeLinkClicked;
    navigation.UserGesture = m_userGesture && m_userGesture();
    navigation.AfterCommit = isMainFrame && m_windowLoaded && !(CurrentMark() == m_beforeLoad);
    bool cancel = false;
    if (m_decide)
        m_decide(navigation, cancel);
    return !cancel;
}

QWebEnginePage* TBrowserPage::createWindow(WebWindowType)
{
    const bool userGesture = m_userGesture && m_userGesture();
    return new TNewWindowPage(profile(), this, [this, userGesture](const QUrl& url) {
        TWebNavigation navigation;
        navigation.URL = url;
        navigation.NewWindow = true;
        navigation.LinkClicked = true;
        navigation.UserGesture = userGesture;
        bool cancel = true;
        if (m_decide)
            m_decide(navigation, cancel);
    });
}
