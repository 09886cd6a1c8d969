#include "web/WebEngineBrowser.h"

#include "web/BrowserPage.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#if QT_CONFIG(opengl)
#include <QOpenGLContext>
#endif

namespace {
// How long after a click or key press a followed link still counts as the
// user's: the engine asks about the navigation a few event-loop turns later.
constexpr int kUserGestureMs = 1000;
// How often the page is asked whether it has drawn itself, and for how long
// at most: a page that never says so is shown after that all the same.
constexpr int kShownProbeMs = 4;
constexpr int kShownProbeAttempts = 2000;
// The marks live in a world of the program's own, which the page's scripts
// cannot see. A document marked as left is the one shown before the load.
// Once the engine has reported the new one's paint, the frames that go to
// the screen are counted: after the first (kFramed) its picture reaches the
// view, after the second (kShown) it is surely on the screen.
const QString kMarkLeft = QStringLiteral("window.tabulonLeft = true;");
const QString kShownProbe = QStringLiteral(
    "(() => {"
    "  if (window.tabulonLeft) return 0;"
    "  if (!window.tabulonCounting && performance.getEntriesByType('paint').length > 0) {"
    "    window.tabulonCounting = true;"
    "    requestAnimationFrame(() => {"
    "      window.tabulonFramed = true;"
    "      requestAnimationFrame(() => { window.tabulonShown = true; });"
    "    });"
    "  }"
    "  return window.tabulonShown === true ? 2 : window.tabulonFramed === true ? 1 : 0;"
    "})()");
constexpr int kFramed = 1;
constexpr int kShown = 2;
// The profile keeps everything in memory; its HTTP cache gets a bound of its own.
constexpr int kHttpCacheBytes = 8 * 1024 * 1024;

// The engine draws with OpenGL only when there is a valid context to share;
// without one, Qt Quick, which shows the engine's pictures in the view, is
// kept from OpenGL too, or it would start a driver only to show pictures drawn
// in software. Must come before the first view, and the engine, start.
QWebEngineProfile* newProfile()
{
    static bool chosen = false;
    if (!chosen) {
        chosen = true;
#if QT_CONFIG(opengl)
        const QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        if (!shared || !shared->isValid())
#endif
            QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    return new QWebEngineProfile();
}
}

// Watches the input that reaches the page. The view draws and takes input in
// a child widget that the engine creates (and may replace), so every child
// is watched as it comes.
class TWebEngineBrowser::InputWatch final : public QObject {
public:
    explicit InputWatch(TWebEngineBrowser& owner) : m_owner(owner) {}

    void Watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    // @return the number of the user's last click or key press while it is
    // recent, or 0.
    std::uint64_t RecentGesture() const
    {
        return m_gesture.isValid() && m_gesture.elapsed() < kUserGestureMs ? m_gestures : 0;
    }
    // The next paint of the view is reported as the first of a page.
    void AwaitFirstPaint() { m_awaitingPaint = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (m_awaitingPaint) {
                m_awaitingPaint = false;
                if (m_owner.OnMilestone)
                    m_owner.OnMilestone(TWebMilestone::FirstPaint);
            }
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::BackButton || button == Qt::ForwardButton) {
                if (m_owner.OnHistoryButton)
                    m_owner.OnHistoryButton(button == Qt::ForwardButton);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::BackButton || button == Qt::ForwardButton)
                return true;
            if (button == Qt::LeftButton || button == Qt::MiddleButton)
                Gestured();
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
                Gestured();
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Gestured()
    {
        ++m_gestures;
        m_gesture.start();
    }

    TWebEngineBrowser& m_owner;
    QElapsedTimer m_gesture;
    std::uint64_t m_gestures = 0;
    bool m_awaitingPaint = false;
};

TWebEngineBrowser::TWebEngineBrowser(QWidget* parent)
    : m_profile(newProfile()), m_view(new QWebEngineView(parent)), m_input(new InputWatch(*this))
{
    m_view->setObjectName(QStringLiteral("wbBrowser"));
    m_profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    m_profile->setHttpCacheMaximumSize(kHttpCacheBytes);
    m_profile->setSpellCheckEnabled(false);
    m_page = NewPage();
    m_view->setPage(m_page);
    m_input->Watch(m_view);
    // The engine's own menu offers what this window does not do (saving the
    // page, its source) and sends its reload past the window's rule.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_view, &QWidget::customContextMenuRequested, m_view, [this](const QPoint& position) {
        if (!OnContextMenu)
            return;
        TWebContextMenu request;
        request.GlobalPos = m_view->mapToGlobal(position);
        if (const QWebEngineContextMenuRequest* asked = m_view->lastContextMenuRequest()) {
            request.LinkURL = asked->linkUrl();
            request.SelectedText = asked->selectedText();
        }
        OnContextMenu(request);
    });
}

TBrowserPage* TWebEngineBrowser::NewPage()
{
    auto* page = new TBrowserPage(
        m_profile, m_view,
        [this](const TWebNavigation& navigation, bool& cancel) {
            if (OnBeforeNavigate2)
                OnBeforeNavigate2(navigation, cancel);
        },
        [this] { return m_input->RecentGesture(); });
    // Nothing this window shows needs plugins or the PDF viewer, and leaving
    // them off spares their start.
    page->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    QObject::connect(page, &QWebEnginePage::loadingChanged, m_view, [this](const QWebEngineLoadingInfo& info) {
        if (!OnLoadFinished)
            return;
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            OnLoadFinished(true);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            OnLoadFinished(false);
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            // A navigation that was refused ends the loading too, while the
            // page stays as it has loaded.
            OnLoadFinished(info.url() != m_view->url());
            break;
        case QWebEngineLoadingInfo::LoadStartedStatus:
            if (OnMilestone)
                OnMilestone(TWebMilestone::LoadStarted);
            break;
        }
    });
    QObject::connect(page, &QWebEnginePage::urlChanged, m_view, [this] {
        m_input->AwaitFirstPaint();
        if (OnMilestone)
            OnMilestone(TWebMilestone::Committed);
    });
    QObject::connect(page, &QWebEnginePage::renderProcessPidChanged, m_view, [this](qint64 pid) {
        if (pid != 0 && OnMilestone)
            OnMilestone(TWebMilestone::RenderProcess);
    });
    return page;
}

void TWebEngineBrowser::Discard()
{
    // A page told to go blank would first run its leave handlers, and one
    // that loops in a script would never go; a page destroyed takes its
    // document, timers and requests with it, and its render process ends.
    // A probe of the old page's document has nothing more to report.
    ++m_shownGeneration;
    TBrowserPage* old = m_page;
    m_page = NewPage();
    m_view->setPage(m_page);
    delete old;
}

TWebEngineBrowser::~TWebEngineBrowser()
{
    // The page answers its pending scripts while it is deleted.
    m_closing = true;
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
    m_page->WindowLoads();
    m_page->runJavaScript(kMarkLeft, QWebEngineScript::ApplicationWorld);
    m_view->load(url);
    ProbeShown(++m_shownGeneration, 0);
}

void TWebEngineBrowser::ProbeShown(int generation, int attempt)
{
    m_page->runJavaScript(kShownProbe, QWebEngineScript::ApplicationWorld, [this, generation, attempt](const QVariant& answer) {
        if (m_closing || generation != m_shownGeneration || generation == m_shownReported)
            return;
        const int state = answer.toInt();
        if (state >= kShown || attempt >= kShownProbeAttempts) {
            PageShown(generation);
            return;
        }
        if (state == kFramed && generation != m_drawAwaited) {
            m_drawAwaited = generation;
            AwaitViewDrawn(generation);
        }
        QTimer::singleShot(kShownProbeMs, m_view, [this, generation, attempt] {
            if (!m_closing && generation == m_shownGeneration && generation != m_shownReported)
                ProbeShown(generation, attempt + 1);
        });
    });
}

void TWebEngineBrowser::AwaitViewDrawn(int generation)
{
    // The view draws the engine's frames into a picture of its own, and
    // that picture is what shows once the window uncovers the view. When
    // the view draws after a frame of the page has gone to the screen, the
    // page is in the picture, usually well before the second frame is
    // counted; whichever comes first tells.
    for (QQuickWidget* drawer : m_view->findChildren<QQuickWidget*>()) {
        if (!drawer->isVisible())
            continue;
        QObject::connect(
            drawer->quickWindow(), &QQuickWindow::afterRendering, m_view,
            [this, generation] {
                if (!m_closing && generation == m_shownGeneration)
                    PageShown(generation);
            },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
}

void TWebEngineBrowser::PageShown(int generation)
{
    if (generation == m_shownReported)
        return;
    m_shownReported = generation;
    if (OnPageShown)
        OnPageShown();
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
