#include "gui/views/BrowserWindow.h"

#include "core/platform/Fonts.h"
#include "core/platform/ShellOpen.h"
#include "core/platform/Timing.h"
#include "core/platform/Types.h"
#include "gui/views/WebBrowserControl.h"
#include "gui/views/WebEngineLoader.h"
#include "gui/widgets/AddressCopy.h"
#include "gui/widgets/AnchorLayout.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPalette>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include <string>

namespace {
constexpr int kClientWidth = 904;
constexpr int kClientHeight = 495;
const QString kCaption = QStringLiteral("Details - powered by Wikipedia / The University of Nottingham :D");
const QString kBlankPage = QStringLiteral("about:blank");
const QString kAdvertisementMark = QStringLiteral("googleads");
// How long after the second rest the engine's libraries begin to load: the
// popup has faded in by then.
constexpr int kPrepareDelayMs = 400;

int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    return -1;
}

QUrl normalised(const QUrl& url)
{
    QUrl result = url.adjusted(QUrl::RemoveFragment | QUrl::NormalizePathSegments);
    if (result.port() != -1 && result.port() == defaultPort(result.scheme()))
        result.setPort(-1);
    if (!result.host().isEmpty() && result.path().isEmpty())
        result.setPath(QStringLiteral("/"));
    return result;
}

// Prints the moment for the link timing, on the clock the scripts read.
void reportMoment(const char* what)
{
    if (timing::enabled())
        timing::report((std::string(what) + "-monotonic-ms").c_str(), double(timing::nowNs()) / 1e6);
}

// The only addresses that ever load in the window.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Refused addresses go to the desktop only where a browser (or mail program)
// is the right receiver; addresses of the engine's own kinds (about:srcdoc,
// data:, blob:) mean nothing outside the page, and local files must not be
// opened at a web page's request.
bool worthHandingOn(const QUrl& url)
{
    return url.isValid() && (isWebAddress(url) || url.scheme() == QLatin1String("mailto"));
}
}  // namespace

TfrmBrowserWindow::TfrmBrowserWindow(QWidget* parent)
    : QDialog(parent), m_layout(new TAnchorLayout(this, QSize(kClientWidth, kClientHeight)))
{
    setObjectName(QStringLiteral("frmBrowserWindow"));
    setWindowTitle(kCaption);
    setFont(windowFont());
    QPalette face = palette();
    face.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(face);
    setAutoFillBackground(true);
    resize(kClientWidth, kClientHeight);
    // The web view takes every key it is given, so Escape would never reach
    // the dialog's own handling; a shortcut sees it first (but not while the
    // page edits text, where the view claims the key).
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, this, &TfrmBrowserWindow::GoBack);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, this, &TfrmBrowserWindow::GoForward);
}

TfrmBrowserWindow::~TfrmBrowserWindow() = default;

void TfrmBrowserWindow::OpenElementLink(const QUrl& address)
{
    if (address.isEmpty() || m_internetBlocked)
        return;
    reportMoment("link-open");
    if (m_browser) {
        OpenURL(address);
        exec();
        return;
    }
    // The first page waits for the engine, so the window shows at once,
    // empty, and the engine starts when it is on the screen.
    QString reason;
    if (!WebEngineCanStart(&reason)) {
        if (!m_engineFailureReported)
            qWarning("Web pages open in the default browser: %s", qUtf8Printable(reason));
        m_engineFailureReported = true;
        HandToDefaultBrowser(address);
        return;
    }
    m_pending = address;
    exec();
    m_pending.clear();
}

void TfrmBrowserWindow::OpenPending()
{
    const QUrl address = m_pending;
    m_pending.clear();
    if (address.isEmpty() || !isVisible())
        return;
    if (!OpenURL(address)) {
        reject();
        if (!m_internetBlocked)
            HandToDefaultBrowser(address);
    }
}

void TfrmBrowserWindow::ElementRested(const TChemicalElement* element)
{
    // The details of one element come again while the pointer stays on it.
    if (!element || element == m_restedOn)
        return;
    m_restedOn = element;
    if (++m_rests >= 2)
        PrepareEngine();
}

void TfrmBrowserWindow::PrepareEngine()
{
    if (m_browser || m_internetBlocked || !m_elementLinksOpenHere || m_preparing)
        return;
    m_preparing = true;
    // Only the libraries, most of them on a thread of their own, and once
    // the popup has settled. Starting the engine itself would hold the
    // user-interface thread up while the user works, and start its helper
    // processes for someone who may never follow a link.
    QTimer::singleShot(kPrepareDelayMs, this, [this] {
        m_preparing = false;
        if (!m_browser && !m_internetBlocked && m_elementLinksOpenHere)
            PreloadWebEngine();
    });
}

void TfrmBrowserWindow::SetElementLinksOpenHere(bool openHere)
{
    m_elementLinksOpenHere = openHere;
}

bool TfrmBrowserWindow::OpenURL(const QUrl& URL)
{
    if (m_internetBlocked || !CreateBrowser())
        return false;
    FURL = URL;
    m_pages = {URL};
    m_page = 0;
    m_face->show();
    m_face->raise();
    Load(URL);
    return true;
}

void TfrmBrowserWindow::Load(const QUrl& url)
{
    reportMoment("web-navigate");
    m_requested = url;
    m_browser->Navigate(url);
}

bool TfrmBrowserWindow::CreateBrowser()
{
    if (m_browser)
        return true;
    QString reason;
    reportMoment("web-create");
    m_browser = CreateWebBrowserControl(this, &reason);
    reportMoment("web-created");
    if (!m_browser) {
        if (!m_engineFailureReported)
            qWarning("Web pages open in the default browser: %s", qUtf8Printable(reason));
        m_engineFailureReported = true;
        return false;
    }
    m_browser->OnBeforeNavigate2 = [this](const TWebNavigation& navigation, bool& cancel) {
        wbBrowserBeforeNavigate2(navigation, cancel);
    };
    m_browser->OnLoadFinished = [this](bool ok) { emit PageLoadFinished(ok); };
    m_browser->OnHistoryButton = [this](bool forward) { forward ? GoForward() : GoBack(); };
    m_browser->OnContextMenu = [this](const TWebContextMenu& request) { ShowContextMenu(request); };
    m_browser->OnPageShown = [this] {
        if (m_face->isVisible())
            reportMoment("web-face-lifted");
        m_face->hide();
    };
    if (timing::enabled())
        m_browser->OnMilestone = [](TWebMilestone milestone) {
            static const char* const names[] = {"web-load-started", "web-committed", "web-first-paint",
                                                "web-render-process"};
            reportMoment(names[int(milestone)]);
        };
    m_layout->addAnchored(m_browser->Widget(), QRect(0, 0, kClientWidth, kClientHeight),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_face = new QWidget(this);
    m_face->setObjectName(QStringLiteral("pnlFace"));
    m_face->setAutoFillBackground(true);
    m_layout->addAnchored(m_face, QRect(0, 0, kClientWidth, kClientHeight),
                          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_face->raise();
    return true;
}

void TfrmBrowserWindow::FormClose()
{
    if (!m_browser)
        return;
    m_face->show();
    m_face->raise();
    m_requested.clear();
    m_browser->Discard();
}

void TfrmBrowserWindow::wbBrowserBeforeNavigate2(const TWebNavigation& navigation, bool& Cancel)
{
    const QUrl& url = navigation.URL;
    const bool blank = url.toString() == kBlankPage;
    if (m_internetBlocked) {
        Cancel = !blank;
        return;
    }
    // A link the user followed, by the number of the click that followed it.
    const std::uint64_t userLink = navigation.LinkClicked && navigation.UserGesture ? navigation.Gesture : 0;
    if (navigation.NewWindow) {
        Cancel = true;
        Dispose(url, userLink);
        return;
    }
    if (navigation.MainFrame) {
        // Once the page has begun to show, whatever comes is the page's own
        // doing or a link the user followed, whatever the engine calls it;
        // only the page's own address (a reload, a refresh, a link to
        // itself) loads again in the window.
        if (navigation.AfterCommit && SameAddress(url, FURL)) {
            Cancel = false;
            return;
        }
        if (navigation.AfterCommit) {
            Cancel = true;
            Dispose(url, userLink);
            return;
        }
        // Before that, a redirect of the main frame is the server's answer
        // to the window's own load, and the page then lives at the new address.
        if (navigation.Redirect && !m_requested.isEmpty()) {
            Cancel = false;
            if (m_requested.toString() != kBlankPage) {
                FURL = url;
                if (m_page >= 0 && m_page < m_pages.size())
                    m_pages[m_page] = url;
            }
            return;
        }
    } else if (navigation.Redirect) {
        // A frame redirects only a load that was let through.
        Cancel = false;
        return;
    }
    Cancel = !SameAddress(url, FURL) && !blank && !url.host().contains(kAdvertisementMark);
    if (Cancel)
        Dispose(url, userLink);
}

void TfrmBrowserWindow::Dispose(const QUrl& url, std::uint64_t userLink)
{
    // What a page starts on its own goes nowhere; a click of the user's goes
    // on once, however many navigations the page starts after it.
    if (m_internetBlocked || userLink == 0 || userLink == m_disposedLink)
        return;
    m_disposedLink = userLink;
    switch (m_linkOption) {
    case TBrowserLinkOption::NotChosen:
    case TBrowserLinkOption::DefaultBrowser:
        HandToDefaultBrowser(url);
        break;
    case TBrowserLinkOption::InWindow:
        if (isWebAddress(url))
            // Not while the engine is still asking about the navigation.
            QTimer::singleShot(0, this, [this, url] { OpenInWindow(url); });
        else
            HandToDefaultBrowser(url);
        break;
    case TBrowserLinkOption::CopyToClipboard:
        if (worthHandingOn(url))
            CopyAddress(url);
        break;
    case TBrowserLinkOption::Disabled:
        break;
    }
}

void TfrmBrowserWindow::OpenInWindow(const QUrl& url)
{
    if (!m_browser || m_internetBlocked)
        return;
    m_pages.resize(m_page + 1);
    m_pages.append(url);
    m_page = m_pages.size() - 1;
    FURL = url;
    Load(url);
}

void TfrmBrowserWindow::CopyAddress(const QUrl& url)
{
    CopyAddressWithNotice(url, this);
}

bool TfrmBrowserWindow::GoBack()
{
    if (!CanGoBack())
        return false;
    FURL = m_pages[--m_page];
    Load(FURL);
    return true;
}

bool TfrmBrowserWindow::GoForward()
{
    if (!CanGoForward())
        return false;
    FURL = m_pages[++m_page];
    Load(FURL);
    return true;
}

bool TfrmBrowserWindow::CanGoBack() const
{
    return m_browser && !m_internetBlocked && m_page > 0 && m_page < m_pages.size();
}

bool TfrmBrowserWindow::CanGoForward() const
{
    return m_browser && !m_internetBlocked && m_page >= 0 && m_page + 1 < m_pages.size();
}

bool TfrmBrowserWindow::Reload()
{
    if (!m_browser || m_internetBlocked || FURL.isEmpty())
        return false;
    Load(FURL);
    return true;
}

std::unique_ptr<QMenu> TfrmBrowserWindow::ContextMenu(const TWebContextMenu& request)
{
    auto menu = std::make_unique<QMenu>(this);
    menu->setObjectName(QStringLiteral("mnuBrowser"));
    const auto add = [&menu](const char* name, const QString& text, bool enabled, auto action) {
        QAction* item = menu->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, menu.get(), action);
        return item;
    };
    add("actBack", QStringLiteral("Zurück"), CanGoBack(), [this] { GoBack(); });
    add("actForward", QStringLiteral("Vorwärts"), CanGoForward(), [this] { GoForward(); });
    add("actReload", QStringLiteral("Neu laden"), m_browser && !m_internetBlocked && !FURL.isEmpty(),
        [this] { Reload(); });
    menu->addSeparator();
    const QUrl link = request.LinkURL;
    if (!link.isEmpty())
        add("actCopyLink", QStringLiteral("Link-Adresse kopieren"), true,
            [link] { QGuiApplication::clipboard()->setText(link.toString(QUrl::FullyEncoded)); });
    const QString selection = request.SelectedText;
    if (!selection.isEmpty())
        add("actCopySelection", QStringLiteral("Auswahl kopieren"), true,
            [selection] { QGuiApplication::clipboard()->setText(selection); });
    const QUrl outside = link.isEmpty() ? FURL : link;
    add("actOpenOutside", QStringLiteral("Im Standardbrowser öffnen"), !m_internetBlocked && worthHandingOn(outside),
        [this, outside] { HandToDefaultBrowser(outside); });
    return menu;
}

void TfrmBrowserWindow::ShowContextMenu(const TWebContextMenu& request)
{
    const std::unique_ptr<QMenu> menu = ContextMenu(request);
    menu->exec(request.GlobalPos);
}

void TfrmBrowserWindow::SetBrowserLinkOption(TBrowserLinkOption option)
{
    m_linkOption = option;
}

void TfrmBrowserWindow::SetInternetBlocked(bool blocked)
{
    m_internetBlocked = blocked;
    if (blocked && m_browser)
        m_browser->Discard();
}

bool TfrmBrowserWindow::SameAddress(const QUrl& a, const QUrl& b)
{
    if (a.isEmpty() || b.isEmpty() || !a.isValid() || !b.isValid())
        return false;
    // Fully encoded components are what the engine sends: characters that
    // need no escape are unescaped, others escaped with upper-case digits,
    // and an escaped reserved character stays escaped.
    const QUrl x = normalised(a);
    const QUrl y = normalised(b);
    constexpr auto kEncoded = QUrl::FullyEncoded;
    return x.scheme() == y.scheme() && x.userInfo(kEncoded) == y.userInfo(kEncoded)
        && x.host(kEncoded) == y.host(kEncoded) && x.port() == y.port() && x.path(kEncoded) == y.path(kEncoded)
        && x.hasQuery() == y.hasQuery() && x.query(kEncoded) == y.query(kEncoded);
}

void TfrmBrowserWindow::HandToDefaultBrowser(const QUrl& url)
{
    if (!m_internetBlocked && worthHandingOn(url))
        shellOpen(url);
}

void TfrmBrowserWindow::showEvent(QShowEvent* event)
{
    if (QWidget* owner = parentWidget(); owner && !event->spontaneous()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
    reportMoment("window-shown");
}

void TfrmBrowserWindow::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!m_pending.isEmpty())
        QTimer::singleShot(0, this, &TfrmBrowserWindow::OpenPending);
}

void TfrmBrowserWindow::done(int result)
{
    FormClose();
    QDialog::done(result);
}
