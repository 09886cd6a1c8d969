#include "web/NewWindowPage.h"

TNewWindowPage::TNewWindowPage(QWebEngineProfile* profile, QObject* parent,
                               std::function<void(const QUrl&)> caught)
    : QWebEnginePage(profile, parent), m_caught(std::move(caught))
{
}

bool TNewWindowPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    if (!isMainFrame)
        return false;
    if (m_caught) {
        // Only the first address counts; a page that is going away asks no more.
        auto caught = std::move(m_caught);
        m_caught = nullptr;
        caught(url);
        deleteLater();
    }
    return false;
}
