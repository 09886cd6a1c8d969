#include "views/BrowserWindow.h"

#include "platform/Fonts.h"
#include "platform/ShellOpen.h"
#include "platform/Types.h"
#include "views/WebBrowserControl.h"
#include "views/WebEngineLoader.h"

#include <QFont>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr int kClientWidth = 904;
constexpr int kClientHeight = 495;
constexpr int kFontPointSize = 8;
const QString kCaption = QStringLiteral("Details - powered by Wikipedia / The University of Nottingham :D");
const QString kBlankPage = QStringLiteral("about:blank");
const QString kAdvertisementMark = QStringLiteral("googleads");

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

// Refused addresses go to the desktop only where a browser (or mail program)
// is the right receiver; addresses of the engine's own kinds (about:srcdoc,
// data:, blob:) mean nothing outside the page, and local files must not be
// opened at a web page's request.
bool worthHandingOn(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}
}  // namespace

TfrmBrowserWindow::TfrmBrowserWindow(QWidget* parent)
    : QDialog(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("frmBrowserWindow"));
    setWindowTitle(kCaption);
    setFont(QFont(windowFontFamily(), kFontPointSize));
    QPalette face = palette();
    face.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(face);
    setAutoFillBackground(true);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    resize(kClientWidth, kClientHeight);
    // The web view takes every key it is given, so Escape would never reach
    // the dialog's own handling; a shortcut sees it first (but not while the
    // page edits text, where the view claims the key).
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QDialog::reject);
}

TfrmBrowserWindow::~TfrmBrowserWindow() = default;

void TfrmBrowserWindow::OpenElementLink(const QUrl& address)
{
    if (address.isEmpty())
        return;
    if (!OpenURL(address)) {
        HandToDefaultBrowser(address);
        return;
    }
    exec();
}

bool TfrmBrowserWindow::OpenURL(const QUrl& URL)
{
    if (!CreateBrowser())
        return false;
    FURL = URL;
    m_loadingRequestedPage = true;
    m_browser->Navigate(URL);
    return true;
}

bool TfrmBrowserWindow::CreateBrowser()
{
    if (m_browser)
        return true;
    QString reason;
    m_browser = CreateWebBrowserControl(this, &reason);
    if (!m_browser) {
        if (!m_engineFailureReported)
            qWarning("Web pages open in the default browser: %s", qUtf8Printable(reason));
        m_engineFailureReported = true;
        return false;
    }
    m_browser->OnBeforeNavigate2 = [this](const TWebNavigation& navigation, bool& cancel) {
        wbBrowserBeforeNavigate2(navigation, cancel);
    };
    m_browser->OnLoadFinished = [this](bool ok) {
        m_loadingRequestedPage = false;
        emit PageLoadFinished(ok);
    };
    m_layout->addWidget(m_browser->Widget());
    return true;
}

void TfrmBrowserWindow::FormClose()
{
    if (!m_browser)
        return;
    m_loadingRequestedPage = false;
    m_browser->Navigate(QUrl(kBlankPage));
}

void TfrmBrowserWindow::wbBrowserBeforeNavigate2(const TWebNavigation& navigation, bool& Cancel)
{
    const QUrl& url = navigation.URL;
    if (navigation.NewWindow) {
        Cancel = true;
        HandToDefaultBrowser(url);
        return;
    }
    // A redirect continues a load that was let through; the requested page
    // then lives at the new address.
    if (navigation.Redirect) {
        Cancel = false;
        if (navigation.MainFrame && m_loadingRequestedPage)
            FURL = url;
        return;
    }
    const bool requested = SameAddress(url, FURL);
    Cancel = !requested && url.toString() != kBlankPage
        && !url.toString(QUrl::FullyEncoded).contains(kAdvertisementMark);
    if (Cancel) {
        HandToDefaultBrowser(url);
        return;
    }
    if (navigation.MainFrame)
        m_loadingRequestedPage = requested;
}

bool TfrmBrowserWindow::SameAddress(const QUrl& a, const QUrl& b)
{
    if (a.isEmpty() || b.isEmpty() || !a.isValid() || !b.isValid())
        return false;
    const QUrl x = normalised(a);
    const QUrl y = normalised(b);
    return x.scheme() == y.scheme() && x.userName(QUrl::FullyDecoded) == y.userName(QUrl::FullyDecoded)
        && x.password(QUrl::FullyDecoded) == y.password(QUrl::FullyDecoded)
        && x.host(QUrl::FullyDecoded) == y.host(QUrl::FullyDecoded) && x.port() == y.port()
        && x.path(QUrl::FullyDecoded) == y.path(QUrl::FullyDecoded) && x.hasQuery() == y.hasQuery()
        && x.query(QUrl::FullyDecoded) == y.query(QUrl::FullyDecoded);
}

void TfrmBrowserWindow::HandToDefaultBrowser(const QUrl& url)
{
    if (worthHandingOn(url))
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
}

void TfrmBrowserWindow::done(int result)
{
    FormClose();
    QDialog::done(result);
}
