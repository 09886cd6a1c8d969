/*
 * Turns the engine's questions about navigations and new windows into TWebNavigation records and
 * puts them to m_decide, which answers through its cancel flag. WindowLoads keeps a mark of the
 * history as it stood before a load, and acceptNavigationRequest compares it with a fresh one to
 * see whether anything has been committed since. createWindow leaves the address to a
 * TNewWindowPage, a child of this page, which puts it to the same rule later.
 */
#include "web/BrowserPage.h"

#include "web/NewWindowPage.h"

#include <QCoreApplication>
#include <QWebEngineHistory>

TBrowserPage::TBrowserPage(QWebEngineProfile* profile, QObject* parent, Decide decide,
                           std::function<std::uint64_t()> userGesture)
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
    navigation.Gesture = m_userGesture ? m_userGesture() : 0;
    navigation.UserGesture = navigation.Gesture != 0;
    // Stays false for frames and before the first WindowLoads. An entry that replaces another
    // leaves count and index as they were, so the mark compares address and visit time too.
    navigation.AfterCommit = isMainFrame && m_windowLoaded && !(CurrentMark() == m_beforeLoad);
    bool cancel = false;
    if (m_decide)
        m_decide(navigation, cancel);
    return !cancel;
}

QWebEnginePage* TBrowserPage::createWindow(WebWindowType)
{
    // Taken now, because the address comes later, when the click may no longer count as recent.
    const std::uint64_t gesture = m_userGesture ? m_userGesture() : 0;
    return new TNewWindowPage(profile(), this, [this, gesture](const QUrl& url) {
        TWebNavigation navigation;
        navigation.URL = url;
        navigation.NewWindow = true;
        navigation.LinkClicked = true;
        navigation.Gesture = gesture;
        navigation.UserGesture = gesture != 0;
        // The new page refuses the address whatever the rule says, so this answer is not read.
        bool cancel = true;
        if (m_decide)
            m_decide(navigation, cancel);
    });
}

void TBrowserPage::javaScriptAlert(const QUrl&, const QString&)
{
}

bool TBrowserPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    // The engine asks its question on leaving a page with a beforeunload
    // handler through here, in these words; leaving is what the window wants.
    static const QString leaving = QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
    return msg == leaving;
}

bool TBrowserPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*)
{
    return false;
}
