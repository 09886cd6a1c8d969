#include "views/BrowserPage.h"

#include "views/NewWindowPage.h"

TBrowserPage::TBrowserPage(QWebEngineProfile* profile, QObject* parent, Decide decide)
    : QWebEnginePage(profile, parent), m_decide(std::move(decide))
{
}

void TBrowserPage::DropNewWindowPages()
{
    qDeleteAll(findChildren<TNewWindowPage*>(Qt::FindDirectChildrenOnly));
}

bool TBrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    TWebNavigation navigation;
    navigation.URL = url;
    navigation.MainFrame = isMainFrame;
    navigation.Redirect = type == NavigationTypeRedirect;
    bool cancel = false;
    if (m_decide)
        m_decide(navigation, cancel);
    return !cancel;
}

QWebEnginePage* TBrowserPage::createWindow(WebWindowType)
{
    return new TNewWindowPage(profile(), this, [this](const QUrl& url) {
        TWebNavigation navigation;
        navigation.URL = url;
        navigation.NewWindow = true;
        bool cancel = true;
        if (m_decide)
            m_decide(navigation, cancel);
    });
}
