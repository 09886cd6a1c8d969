#include "views/WebEngineBrowser.h"

#include "views/BrowserPage.h"

#include <QWebEngineProfile>
#include <QWebEngineView>

TWebEngineBrowser::TWebEngineBrowser(QWidget* parent)
    : m_profile(new QWebEngineProfile()), m_view(new QWebEngineView(parent))
{
    m_view->setObjectName(QStringLiteral("wbBrowser"));
    m_page = new TBrowserPage(m_profile, m_view, [this](const TWebNavigation& navigation, bool& cancel) {
        if (OnBeforeNavigate2)
            OnBeforeNavigate2(navigation, cancel);
    });
    m_view->setPage(m_page);
    QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
        if (OnLoadFinished)
            OnLoadFinished(ok);
    });
}

TWebEngineBrowser::~TWebEngineBrowser()
{
    // The engine wants every page of a profile gone before the profile.
    delete m_view;
    delete m_profile;
}

QWidget* TWebEngineBrowser::Widget()
{
    return m_view;
}

void TWebEngineBrowser::Navigate(const QUrl& url)
{
    m_page->DropNewWindowPages();
    m_view->load(url);
}

QUrl TWebEngineBrowser::Url() const
{
    return m_view->url();
}

QString TWebEngineBrowser::Title() const
{
    return m_view->title();
}

extern "C" Q_DECL_EXPORT TWebBrowserControl* tabulonCreateWebBrowserControl(QWidget* parent)
{
    return new TWebEngineBrowser(parent);
}
