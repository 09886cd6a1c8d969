#include "gui/views/BrowserWindow.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Types.h"
#include "core/table/ElementLinks.h"
#include "gui/views/WebBrowserControl.h"
#include "gui/views/WebEngineLoader.h"
#include "support/FakeShellOpener.h"
#include "support/ScopedSeam.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QHash>
#include <QSet>
#include <QMenu>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <unistd.h>


namespace {

// The first start of the engine takes a few seconds on a slow machine.
constexpr int kLoadTimeoutMs = 60000;
// How long a page gets to do something it should not have done.
constexpr int kSettleMs = 500;

QByteArray page(const QByteArray& title, const QByteArray& body = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body
        + "</body></html>";
}

// A link that covers the whole page, so that a click anywhere follows it.
QByteArray wholePageLink(const QByteArray& href, const QByteArray& attributes = {})
{
    return "<a id=\"link\" href=\"" + href + "\" " + attributes
        + " style=\"position:fixed;left:0;top:0;width:100%;height:100%;display:block\">Link</a>";
}

bool spinUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// A browser window on a parent that stands for the main window, with the
// Wikipedia server pointing to a server of the test's own and a shell that
// only records what it is given.
class BrowserWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing in a test run has a GPU to offer; asking for it only costs time.
        if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
        ASSERT_TRUE(server.listen());
        qputenv(kWikipediaServerVariable, server.origin());
        setShellOpener(&shell);
        owner.setGeometry(60, 40, 1000, 700);
        owner.show();
        window = std::make_unique<TfrmBrowserWindow>(&owner);
    }

    void TearDown() override
    {
        window.reset();
        setShellOpener(nullptr);
        qunsetenv(kWikipediaServerVariable);
    }

    // Opens the address in the window, shown without a modal loop of its own.
    // @return whether the main frame finished loading without an error.
    bool load(const QUrl& url)
    {
        QSignalSpy finished(window.get(), &TfrmBrowserWindow::PageLoadFinished);
        if (!window->OpenURL(url))
            return false;
        WatchTheRule();
        window->show();
        return finished.wait(kLoadTimeoutMs) && finished.first().first().toBool();
    }

    // Notes every address the window's rule is asked about, then asks it.
    void WatchTheRule()
    {
        if (m_ruleWatched)
            return;
        m_ruleWatched = true;
        auto rule = window->Browser()->OnBeforeNavigate2;
        window->Browser()->OnBeforeNavigate2 = [this, rule](const TWebNavigation& navigation, bool& cancel) {
            m_asked.push_back(navigation.URL);
            rule(navigation, cancel);
        };
    }
    // @return whether the rule was asked about the address.
    bool asked(const QUrl& url) const
    {
        return std::any_of(m_asked.begin(), m_asked.end(),
                           [&](const QUrl& a) { return TfrmBrowserWindow::SameAddress(a, url); });
    }

    QUrl shown() const { return window->Browser()->Url(); }
    QWidget* view() const { return window->findChild<QWidget*>(QStringLiteral("wbBrowser")); }

    // Clicks the middle of the page until something reaches the shell: the
    // engine takes input only once it has drawn the page.
    bool clickUntilHandedOn()
    {
        for (int attempt = 0; attempt < 20 && shell.opened.empty(); ++attempt) {
            QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
            QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
            spinUntil([this] { return !shell.opened.empty(); }, 1000);
        }
        return !shell.opened.empty();
    }

    // Clicks the middle of the page until the condition holds.
    bool clickUntil(const std::function<bool()>& done, Qt::MouseButton button = Qt::LeftButton)
    {
        for (int attempt = 0; attempt < 20 && !done(); ++attempt) {
            QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
            QTest::mouseClick(input, button, {}, input->rect().center());
            spinUntil(done, 1000);
        }
        return done();
    }

    TestHttpServer server;
    FakeShellOpener shell;
    QWidget owner;
    std::unique_ptr<TfrmBrowserWindow> window;

private:
    bool m_ruleWatched = false;
    std::vector<QUrl> m_asked;
};

TEST(BrowserWindowAddresses, SameAddressAsTheEngineNormalisesIt)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/wiki/Molybdän", "http://127.0.0.1:8080/wiki/Molybd%C3%A4n", true},
        {"http://h/wiki/Molybd%c3%a4n", "http://h/wiki/Molybd%C3%A4n", true},
        {"http://h/w/index.php?title=Molybdän&printable=yes",
         "http://h/w/index.php?title=Molybd%C3%A4n&printable=yes", true},
        {"http://h/wiki/%41u", "http://h/wiki/Au", true},
        {"http://h/wiki/A%2fB", "http://h/wiki/A%2FB", true},
        // An escaped reserved character is another address than the character.
        {"http://h/wiki/Titan_(Element)", "http://h/wiki/Titan_%28Element%29", false},
        {"http://h/wiki/A%2FB", "http://h/wiki/A/B", false},
        {"http://h/w/index.php?title=A%26B", "http://h/w/index.php?title=A&B", false},
        {"http://h/w/index.php?title=A%3DB", "http://h/w/index.php?title=A=B", false},
        {"http://h/wiki/A%3FB", "http://h/wiki/A?B", false},
        {"https://de.wikipedia.org", "https://de.wikipedia.org/", true},
        {"HTTP://DE.Wikipedia.ORG/wiki/Eisen", "http://de.wikipedia.org/wiki/Eisen", true},
        {"http://h:80/wiki/Eisen", "http://h/wiki/Eisen", true},
        {"https://h:443/wiki/Eisen", "https://h/wiki/Eisen", true},
        {"http://h/wiki/Eisen#Geschichte", "http://h/wiki/Eisen", true},
        {"http://h/wiki/./Eisen", "http://h/wiki/Eisen", true},
        {"http://h/wiki/Eisen", "http://h/wiki/eisen", false},
        {"http://h/wiki/Eisen", "https://h/wiki/Eisen", false},
        {"http://h:8080/wiki/Eisen", "http://h/wiki/Eisen", false},
        {"http://h/wiki/Eisen", "http://h/wiki/Eisen/", false},
        {"http://h/wiki/Eisen?action=edit", "http://h/wiki/Eisen", false},
        {"http://h/wiki/Eisen?", "http://h/wiki/Eisen", false},
        {"http://h/w/index.php?title=Eisen&printable=yes", "http://h/w/index.php?title=Kupfer&printable=yes",
         false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfrmBrowserWindow::SameAddress(QUrl(QString::fromUtf8(c.a)), QUrl(QString::fromUtf8(c.b))), c.same)
            << c.a << " / " << c.b;
}

// The rule before any page was asked for, so without starting the engine.
TEST(BrowserWindowRule, RefusesEverythingButBlankPagesAndAdvertisements)
{
    struct Case {
        const char* url;
        bool mainFrame;
        bool redirect;
        bool newWindow;
        // The user's click that the navigation follows; 0 for the page's own doing.
        std::uint64_t click;
        bool cancel;
        bool handedOn;
    };
    const Case cases[] = {
        {"about:blank", true, false, false, 0, false, false},
        {"https://googleads.g.doubleclick.net/pagead/ads?x=1", false, false, false, 0, false, false},
        // Only the host names an advertisement frame.
        {"http://127.0.0.1/googleads/frame.html", false, false, false, 0, true, false},
        {"http://127.0.0.1/frame.html?ref=googleads", false, false, false, 0, true, false},
        {"http://127.0.0.1/GoogleAds/frame.html", false, false, false, 1, true, true},
        {"https://de.wikipedia.org/wiki/Eisen", true, false, false, 2, true, true},
        {"https://de.wikipedia.org/wiki/Eisen", false, false, false, 3, true, true},
        {"mailto:someone@example.org", true, false, false, 4, true, true},
        // What the page starts on its own goes nowhere, and one click goes on once.
        {"https://de.wikipedia.org/wiki/Kupfer", true, false, false, 0, true, false},
        {"https://de.wikipedia.org/wiki/Zink", true, false, false, 4, true, false},
        // Refused, but nothing a desktop program should be given.
        {"about:srcdoc", false, false, false, 5, true, false},
        {"data:text/html,<p>x</p>", false, false, false, 6, true, false},
        {"file:///etc/passwd", true, false, false, 7, true, false},
        // A redirect continues a load that was let through.
        {"https://de.wikipedia.org/wiki/Kupfer", false, true, false, 0, false, false},
        // Pages that ask for a window of their own never open in the window.
        {"https://googleads.g.doubleclick.net/aclk?x=1", true, false, true, 8, true, true},
        {"https://de.wikipedia.org/wiki/Eisen", true, false, true, 9, true, true},
        {"https://de.wikipedia.org/wiki/Eisen", true, false, true, 0, true, false},
    };
    FakeShellOpener shell;
    const ScopedSeam<ShellOpener> shellGuard(setShellOpener, &shell);
    TfrmBrowserWindow window;
    for (const auto& c : cases) {
        shell.opened.clear();
        TWebNavigation navigation;
        navigation.URL = QUrl(QString::fromUtf8(c.url));
        navigation.MainFrame = c.mainFrame;
        navigation.Redirect = c.redirect;
        navigation.NewWindow = c.newWindow;
        navigation.LinkClicked = c.click != 0;
        navigation.UserGesture = c.click != 0;
        navigation.Gesture = c.click;
        bool cancel = !c.cancel;
        window.wbBrowserBeforeNavigate2(navigation, cancel);
        EXPECT_EQ(cancel, c.cancel) << c.url;
        if (c.handedOn) {
            ASSERT_EQ(shell.opened.size(), 1u) << c.url;
            EXPECT_EQ(shell.opened.front(), navigation.URL);
        } else {
            EXPECT_TRUE(shell.opened.empty()) << c.url;
        }
    }
    EXPECT_TRUE(window.URL().isEmpty());
}

struct OpenGLCase {
    const char* name;
    QStringList deviceFiles;  // below the devices folder
    QStringList environment;  // NAME=value
    bool softwareOnly;
};

void PrintTo(const OpenGLCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenGLChoice : public ::testing::TestWithParam<OpenGLCase> {};

TEST_P(OpenGLChoice, SoftwareOnlyWhereNoGpuCanBeReachedOrSoftwareIsAskedFor)
{
    const OpenGLCase& c = GetParam();
    // Only the devices and the environment are given here; a virtual X
    // server would have its say too.
    if (!c.softwareOnly && QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "shown on an X server";
    QTemporaryDir devices;
    ASSERT_TRUE(devices.isValid());
    for (const QString& name : c.deviceFiles) {
        const QString path = devices.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment environment;
    for (const QString& entry : c.environment)
        environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    EXPECT_EQ(OpenGLDrawsInSoftwareOnly(environment, devices.path()), c.softwareOnly);
}

const QStringList kRenderNode = {QStringLiteral("dri/renderD128")};

INSTANTIATE_TEST_SUITE_P(
    Devices, OpenGLChoice,
    ::testing::Values(OpenGLCase{"NoDevices", {}, {}, true},
                      OpenGLCase{"DriFolderWithoutNodes", {QStringLiteral("dri/by-path/pci-card")}, {}, true},
                      OpenGLCase{"RenderNode", kRenderNode, {}, false},
                      OpenGLCase{"CardNode", {QStringLiteral("dri/card0")}, {}, false},
                      OpenGLCase{"NvidiaControlNode", {QStringLiteral("nvidiactl")}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Environment, OpenGLChoice,
    ::testing::Values(
        OpenGLCase{"MesaAlwaysSoftware", kRenderNode, {QStringLiteral("LIBGL_ALWAYS_SOFTWARE=1")}, true},
        OpenGLCase{"MesaAlwaysSoftwareOff", kRenderNode, {QStringLiteral("LIBGL_ALWAYS_SOFTWARE=0")}, false},
        OpenGLCase{"MesaAlwaysSoftwareFalse", kRenderNode, {QStringLiteral("LIBGL_ALWAYS_SOFTWARE=false")}, false},
        OpenGLCase{"MesaLlvmpipe", kRenderNode, {QStringLiteral("GALLIUM_DRIVER=llvmpipe")}, true},
        OpenGLCase{"MesaHardwareDriver", kRenderNode, {QStringLiteral("GALLIUM_DRIVER=radeonsi")}, false},
        OpenGLCase{"QuickSoftwareBackend", kRenderNode, {QStringLiteral("QT_QUICK_BACKEND=software")}, true},
        OpenGLCase{"QtSoftwareOpenGL", kRenderNode, {QStringLiteral("QT_OPENGL=software")}, true},
        OpenGLCase{"EngineGpuOff", kRenderNode,
                   {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=--lang=de --disable-gpu")}, true},
        OpenGLCase{"EngineGpuCompositingOff", kRenderNode,
                   {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu-compositing")}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrowserWindowForm, HasItsCaptionAndSizeAndNoEngineBeforeThefirstPage)
{
    TfrmBrowserWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Details - powered by Wikipedia / The University of Nottingham :D"));
    EXPECT_EQ(window.size(), QSize(904, 495));
    EXPECT_EQ(window.font().pointSize(), 8);
    EXPECT_EQ(window.Browser(), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("wbBrowser")), nullptr);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(BrowserWindowTest, RequestedPagesLoadAndStay)
{
    struct Case {
        QByteArray target;  // as the engine asks the server for it
        QUrl address;
    };
    const Case cases[] = {
        {"/wiki/Eisen", ElementArticleUrl(26, false)},
        {"/wiki/Molybd%C3%A4n", ElementArticleUrl(42, false)},
        {"/wiki/Titan_(Element)", ElementArticleUrl(22, false)},
        {"/w/index.php?title=Molybd%C3%A4n&printable=yes", ElementArticleUrl(42, true)},
        {"/", QUrl(QString::fromLatin1(server.origin()))},
    };
    for (const auto& c : cases) {
        const QByteArray title = "Seite " + c.target;
        server.serve(c.target, page(title, "<p>Artikel</p>"));
        ASSERT_TRUE(load(c.address)) << c.target.constData();
        EXPECT_EQ(server.requestCount(c.target), 1) << c.target.constData();
        EXPECT_EQ(window->Browser()->Title(), QString::fromUtf8(title));
        QTest::qWait(kSettleMs);
        EXPECT_TRUE(TfrmBrowserWindow::SameAddress(shown(), c.address)) << shown().toString().toStdString();
        EXPECT_EQ(window->URL(), c.address);
        EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    }
}

TEST_F(BrowserWindowTest, TheViewFillsTheWindow)
{
    server.serve("/wiki/Eisen", page("Eisen"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->geometry(), window->rect());
    window->resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(view()->geometry(), window->rect());
}

// Where OpenGL is no more than a software rasteriser (as on the test
// display), the engine and the view draw without it, and the page shows.
TEST_F(BrowserWindowTest, ThePageShowsInTheWindow)
{
    const QRgb colour = qRgb(0x12, 0x56, 0x9a);
    server.serve("/wiki/Eisen", page("Eisen", "<style>html,body{margin:0;height:100%;background:#12569a}</style>"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    const auto pageShown = [&] {
        const QImage image = window->grab().toImage();
        return image.pixel(image.rect().center()) == colour;
    };
    EXPECT_TRUE(spinUntil(pageShown, kLoadTimeoutMs));
}

struct RefusalCase {
    const char* name;
    QByteArray body;
    bool click;
    QByteArray handedOn;  // the request target tried; the default browser gets it after a click only
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserWindowRefusal : public BrowserWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(BrowserWindowRefusal, LeavesThePageAndHandsOnlyAClickedAddressToTheDefaultBrowser)
{
    const RefusalCase& c = GetParam();
    server.serve("/wiki/Eisen", page("Eisen", c.body));
    server.serve(c.handedOn, page("Anderswo"));
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    if (c.click) {
        ASSERT_TRUE(clickUntilHandedOn());
    } else {
        // The page asks for this once it has tried to move.
        ASSERT_TRUE(server.requestCount("/tried") > 0 || server.waitForRequest("/tried"));
    }
    QTest::qWait(kSettleMs);

    if (c.click) {
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened.front(), server.url(c.handedOn));
    } else {
        EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    }
    EXPECT_EQ(server.requestCount(c.handedOn), 0);
    EXPECT_TRUE(TfrmBrowserWindow::SameAddress(shown(), article)) << shown().toString().toStdString();
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));
    EXPECT_EQ(window->URL(), article);
}

INSTANTIATE_TEST_SUITE_P(
    Navigations, BrowserWindowRefusal,
    ::testing::Values(
        RefusalCase{"LinkClick", wholePageLink("/wiki/Kupfer"), true, "/wiki/Kupfer"},
        RefusalCase{"ScriptNavigation",
                    "<script>window.onload = () => setTimeout(() => { location.href = '/wiki/Kupfer';"
                    " setTimeout(() => fetch('/tried'), 300); }, 50);</script>",
                    false, "/wiki/Kupfer"},
        RefusalCase{"BlankTargetLink", wholePageLink("/wiki/Kupfer", "target=\"_blank\""), true, "/wiki/Kupfer"},
        RefusalCase{"WindowOpen",
                    "<script>window.onload = () => { window.open('/wiki/Kupfer'); setTimeout(() => fetch('/tried'), 300); };"
                    "</script>",
                    false, "/wiki/Kupfer"},
        RefusalCase{"PlainFrame",
                    "<iframe src=\"/frame/plain.html\"></iframe>"
                    "<script>window.onload = () => setTimeout(() => fetch('/tried'), 300);</script>",
                    false, "/frame/plain.html"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(BrowserWindowTest, AdvertisementFramesLoadInsideThePage)
{
    // Every name below "localhost" leads to this machine, and so to the test's server.
    const QByteArray ads = "http://googleads.localhost:" + QByteArray::number(server.url("/").port());
    server.serve("/wiki/Eisen", page("Eisen", "<iframe src=\"" + ads + "/googleads/ad.html\"></iframe><iframe src=\""
                                                  + ads + "/googleads/moved\"></iframe>"));
    server.serve("/googleads/ad.html", page("Anzeige"));
    // A redirect of an advertisement frame belongs to its loading.
    server.redirect("/googleads/moved", "/creative/ad.html");
    server.serve("/creative/ad.html", page("Anzeige"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    EXPECT_TRUE(server.requestCount("/googleads/ad.html") == 1 || server.waitForRequest("/googleads/ad.html"));
    EXPECT_TRUE(server.requestCount("/creative/ad.html") == 1 || server.waitForRequest("/creative/ad.html"));
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    EXPECT_TRUE(TfrmBrowserWindow::SameAddress(shown(), ElementArticleUrl(26, false)));
}

TEST_F(BrowserWindowTest, ServerRedirectOfTheRequestedPageIsPartOfItsLoading)
{
    server.redirect("/wiki/Eisen", "/wiki/Eisen_(Element)", 301);
    server.serve("/wiki/Eisen_(Element)", page("Eisen (Element)"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen (Element)"));
    EXPECT_EQ(server.requestCount("/wiki/Eisen_(Element)"), 1);
    EXPECT_TRUE(TfrmBrowserWindow::SameAddress(window->URL(), server.url("/wiki/Eisen_(Element)")));
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
}

TEST_F(BrowserWindowTest, PlacesOnTheSamePageStayInTheWindow)
{
    server.serve("/wiki/Eisen", page("Eisen", wholePageLink("#Geschichte")
                                                 + "<div style=\"height:3000px\"></div><h2 id=\"Geschichte\">Geschichte</h2>"));
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
    for (int attempt = 0; attempt < 20 && !shown().hasFragment(); ++attempt) {
        QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
        spinUntil([this] { return shown().hasFragment(); }, 1000);
    }
    EXPECT_EQ(shown().fragment(), QStringLiteral("Geschichte"));
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 1);
}

TEST_F(BrowserWindowTest, ClosingStopsThePageAndReopeningLoadsAgain)
{
    server.serve("/wiki/Eisen",
                 page("Eisen", "<script>setInterval(() => fetch('/tick'), 20);"
                               "window.onbeforeunload = (e) => { e.preventDefault(); return e.returnValue = 'Bleiben?'; };"
                               "</script>"));
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    ASSERT_TRUE(server.waitForRequest("/tick"));

    window->close();
    EXPECT_FALSE(window->isVisible());
    QTest::qWait(kSettleMs);
    const int ticks = server.requestCount("/tick");
    QTest::qWait(2 * kSettleMs);
    EXPECT_EQ(server.requestCount("/tick"), ticks) << "the page goes on after its window closed";
    EXPECT_FALSE(TfrmBrowserWindow::SameAddress(shown(), article));
    EXPECT_EQ(window->URL(), article);

    ASSERT_TRUE(load(article));
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 2);
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
}

TEST_F(BrowserWindowTest, ElementLinksShowTheWindowModallyOnTheMainWindow)
{
    server.serve("/wiki/Eisen", page("Eisen"));
    const QUrl article = ElementArticleUrl(26, false);
    bool shownModally = false;
    QPoint centre;
    QMetaObject::Connection close = QObject::connect(window.get(), &TfrmBrowserWindow::PageLoadFinished, [&] {
        QObject::disconnect(close);
        shownModally = window->isVisible() && QApplication::activeModalWidget() == window.get();
        centre = window->frameGeometry().center();
        window->close();
    });
    // Never hang the run when the page does not come.
    QTimer::singleShot(kLoadTimeoutMs, window.get(), [&] { window->close(); });
    window->OpenElementLink(article);

    EXPECT_TRUE(shownModally);
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 1);
    EXPECT_TRUE(shell.opened.empty());
}

// @return whether the web engine's libraries are in this process.
bool engineLibrariesLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST_F(BrowserWindowTest, TheFirstElementLinkShowsTheWindowBeforeTheEngineStarts)
{
    if (WebEngineLoaded())
        GTEST_SKIP() << "the web engine already runs in this process";
    server.serve("/wiki/Eisen", page("Eisen"));
    bool emptyWhenShown = false;
    struct ShowWatch : QObject {
        std::function<void()> onShow;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show && onShow)
                onShow();
            return false;
        }
    } watch;
    watch.onShow = [&] { emptyWhenShown = window->Browser() == nullptr && server.requests().isEmpty(); };
    window->installEventFilter(&watch);
    QMetaObject::Connection close = QObject::connect(window.get(), &TfrmBrowserWindow::PageLoadFinished, [&] {
        QObject::disconnect(close);
        window->close();
    });
    QTimer::singleShot(kLoadTimeoutMs, window.get(), [&] { window->close(); });
    window->OpenElementLink(ElementArticleUrl(26, false));

    EXPECT_TRUE(emptyWhenShown);
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 1);
    EXPECT_NE(window->Browser(), nullptr);
}

TEST_F(BrowserWindowTest, TheSecondRestOnAnElementLoadsTheEngineAhead)
{
    if (engineLibrariesLoaded())
        GTEST_SKIP() << "the web engine is already in this process";
    TChemicalElement iron;
    TChemicalElement copper;
    window->SetInternetBlocked(true);
    window->ElementRested(&iron);
    window->ElementRested(&copper);
    QTest::qWait(kSettleMs);
    EXPECT_FALSE(engineLibrariesLoaded());

    window->SetInternetBlocked(false);
    window->SetElementLinksOpenHere(false);
    window->PrepareEngine();
    QTest::qWait(kSettleMs);
    EXPECT_FALSE(engineLibrariesLoaded());

    window->SetElementLinksOpenHere(true);
    window->ElementRested(&iron);
    ASSERT_TRUE(spinUntil(engineLibrariesLoaded, kLoadTimeoutMs));
    // Only the libraries: no view, no page, nothing asked of the network.
    QTest::qWait(kSettleMs);
    EXPECT_EQ(window->Browser(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(server.requests().isEmpty());

    server.serve("/wiki/Eisen", page("Eisen"));
    QString title;
    QMetaObject::Connection close = QObject::connect(window.get(), &TfrmBrowserWindow::PageLoadFinished, [&] {
        QObject::disconnect(close);
        title = window->Browser()->Title();
        window->close();
    });
    QTimer::singleShot(kLoadTimeoutMs, window.get(), [&] { window->close(); });
    window->OpenElementLink(ElementArticleUrl(26, false));
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 1);
    EXPECT_EQ(title, QStringLiteral("Eisen"));
}

TEST_F(BrowserWindowTest, RestingOnOneElementLoadsNothing)
{
    if (engineLibrariesLoaded())
        GTEST_SKIP() << "the web engine is already in this process";
    TChemicalElement iron;
    TChemicalElement copper;
    // Its details come again and again while the pointer stays.
    for (int i = 0; i < 3; ++i)
        window->ElementRested(&iron);
    QTest::qWait(kSettleMs);
    EXPECT_FALSE(engineLibrariesLoaded());
    window->ElementRested(&copper);
    EXPECT_TRUE(spinUntil(engineLibrariesLoaded, kLoadTimeoutMs));
}

TEST_F(BrowserWindowTest, WithoutAWebEngineElementLinksGoToTheDefaultBrowser)
{
    if (WebEngineLoaded())
        GTEST_SKIP() << "the web engine already runs in this process";
    const QByteArray saved = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", "/nonexistent/QtWebEngineProcess");
    const QUrl article = ElementArticleUrl(26, false);
    window->OpenElementLink(article);
    if (saved.isEmpty())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", saved);

    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened.front(), article);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Browser(), nullptr);
    EXPECT_FALSE(WebEngineLoaded());
}

TEST_F(BrowserWindowTest, NumbersWithoutArticleOpenNothing)
{
    window->OpenElementLink(ElementArticleUrl(0, false));
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Browser(), nullptr);
}

// What a page may try in order to move itself; the default browser gets
// none of it.
struct SelfMoveCase {
    const char* name;
    QByteArray body;
    // The address the page tries, once it has been asked about; empty for
    // addresses the engine itself never loads.
    QByteArray tried;
    // A page opened before the article in the window, so that the history
    // has something behind the article.
    bool pageBefore = false;
};

void PrintTo(const SelfMoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserWindowSelfMove : public BrowserWindowTest, public ::testing::WithParamInterface<SelfMoveCase> {};

TEST_P(BrowserWindowSelfMove, ThePageStaysAndItsAddressToo)
{
    const SelfMoveCase& c = GetParam();
    server.serve("/wiki/Blei", page("Blei"));
    server.serve("/wiki/Eisen", page("Eisen", c.body));
    server.serve("/wiki/Kupfer", page("Kupfer"));
    server.serve("/wiki/Kupfer?q=1", page("Kupfer"));
    if (c.pageBefore) {
        ASSERT_TRUE(load(ElementArticleUrl(82, false)));
    }
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    if (!c.tried.isEmpty()) {
        ASSERT_TRUE(spinUntil([&] { return asked(server.url(c.tried)); }, kLoadTimeoutMs));
    }
    QTest::qWait(kSettleMs);

    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    EXPECT_EQ(server.requestCount("/wiki/Kupfer") + server.requestCount("/wiki/Kupfer?q=1"), 0);
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));
    EXPECT_TRUE(TfrmBrowserWindow::SameAddress(shown(), article)) << shown().toString().toStdString();
    EXPECT_EQ(window->URL(), article);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BrowserWindowSelfMove,
    ::testing::Values(
        SelfMoveCase{"MetaRefreshAtOnce", "<meta http-equiv=\"refresh\" content=\"0;url=/wiki/Kupfer\">", "/wiki/Kupfer"},
        SelfMoveCase{"MetaRefreshAfterOneSecond", "<meta http-equiv=\"refresh\" content=\"1;url=/wiki/Kupfer\">",
                     "/wiki/Kupfer"},
        SelfMoveCase{"LocationHrefWhileLoading", "<script>location.href = '/wiki/Kupfer';</script>", "/wiki/Kupfer"},
        SelfMoveCase{"LocationReplaceWhileLoading", "<script>location.replace('/wiki/Kupfer');</script>",
                     "/wiki/Kupfer"},
        SelfMoveCase{"LocationFromATimer", "<script>setTimeout(() => { location.href = '/wiki/Kupfer'; }, 300);</script>",
                     "/wiki/Kupfer"},
        SelfMoveCase{"FormSubmittedByScript",
                     "<form id=\"f\" action=\"/wiki/Kupfer\"><input type=\"hidden\" name=\"q\" value=\"1\"></form>"
                     "<script>setTimeout(() => document.getElementById('f').submit(), 100);</script>",
                     "/wiki/Kupfer?q=1"},
        SelfMoveCase{"HistoryBackToAnotherPage", "<script>setTimeout(() => history.go(-1), 100);</script>",
                     "/wiki/Blei", true},
        SelfMoveCase{"JavascriptAddress",
                     "<script>setTimeout(() => { location.href = \"javascript:location.replace('/wiki/Kupfer')\"; }, 100);"
                     "</script>",
                     "/wiki/Kupfer"},
        SelfMoveCase{"DataAddress",
                     "<script>setTimeout(() => { location.href = 'data:text/html,<title>Daten</title>'; }, 100);</script>",
                     {}},
        SelfMoveCase{"FileAddress", "<script>setTimeout(() => { location.href = 'file:///etc/hostname'; }, 100);</script>",
                     {}}),
    [](const ::testing::TestParamInfo<SelfMoveCase>& info) { return std::string(info.param.name); });

TEST_F(BrowserWindowTest, AServerRedirectLoadsButThePageThereDoesNotMoveOn)
{
    server.redirect("/wiki/Eisen", "/wiki/Eisen_(Element)");
    server.serve("/wiki/Eisen_(Element)",
                 page("Eisen (Element)", "<meta http-equiv=\"refresh\" content=\"0;url=/wiki/Kupfer\">"));
    server.serve("/wiki/Kupfer", page("Kupfer"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_TRUE(spinUntil([&] { return asked(server.url("/wiki/Kupfer")); }, kLoadTimeoutMs));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen (Element)"));
    EXPECT_EQ(window->URL(), server.url("/wiki/Eisen_(Element)"));
    EXPECT_EQ(server.requestCount("/wiki/Kupfer"), 0);
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
}

// A clicked link and a page that moves itself, under each link option.
struct LinkOptionCase {
    const char* name;
    TBrowserLinkOption option;
    QByteArray body;
    bool click;
    // What is asked for: opened in the window, handed on, copied.
    QByteArray loaded;
    QByteArray handedOn;
    QByteArray copied;
};

void PrintTo(const LinkOptionCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserWindowLinkOption : public BrowserWindowTest, public ::testing::WithParamInterface<LinkOptionCase> {};

TEST_P(BrowserWindowLinkOption, SendsTheLinkWhereTheOptionSays)
{
    const LinkOptionCase& c = GetParam();
    server.serve("/wiki/Eisen", page("Eisen", c.body));
    server.serve("/wiki/Kupfer", page("Kupfer"));
    server.redirect("/wiki/Cu", "/wiki/Kupfer");
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    window->SetBrowserLinkOption(c.option);
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    const auto somethingHappened = [&] {
        return !shell.opened.empty() || server.requestCount("/wiki/Kupfer") > 0
            || QGuiApplication::clipboard()->text() != QStringLiteral("vorher");
    };
    if (c.click)
        clickUntil(somethingHappened);
    else
        spinUntil(somethingHappened, 1500);
    QTest::qWait(kSettleMs);

    if (c.loaded.isEmpty()) {
        EXPECT_EQ(server.requestCount("/wiki/Kupfer"), 0);
        EXPECT_EQ(window->URL(), article);
        EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));
    } else {
        EXPECT_EQ(server.requestCount("/wiki/Kupfer"), 1);
        EXPECT_EQ(window->URL(), server.url(c.loaded));
        EXPECT_TRUE(TfrmBrowserWindow::SameAddress(shown(), server.url(c.loaded))) << shown().toString().toStdString();
        EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Kupfer"));
        EXPECT_TRUE(window->CanGoBack());
    }
    if (c.handedOn.isEmpty()) {
        EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    } else {
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened.front().toString(), QString::fromLatin1(c.handedOn).arg(server.origin()));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              c.copied.isEmpty() ? QStringLiteral("vorher") : QString::fromLatin1(c.copied).arg(server.origin()));
}

INSTANTIATE_TEST_SUITE_P(
    Options, BrowserWindowLinkOption,
    ::testing::Values(
        LinkOptionCase{"StandardClick", TBrowserLinkOption::NotChosen, wholePageLink("/wiki/Kupfer"), true, {},
                       "%1/wiki/Kupfer", {}},
        LinkOptionCase{"DefaultBrowserClick", TBrowserLinkOption::DefaultBrowser, wholePageLink("/wiki/Kupfer"), true,
                       {}, "%1/wiki/Kupfer", {}},
        LinkOptionCase{"DefaultBrowserScript", TBrowserLinkOption::DefaultBrowser,
                       "<script>setTimeout(() => { location.href = '/wiki/Kupfer'; }, 100);</script>", false, {}, {},
                       {}},
        LinkOptionCase{"InWindowClick", TBrowserLinkOption::InWindow, wholePageLink("/wiki/Kupfer"), true,
                       "/wiki/Kupfer", {}, {}},
        LinkOptionCase{"InWindowClickOnARedirect", TBrowserLinkOption::InWindow, wholePageLink("/wiki/Cu"), true,
                       "/wiki/Kupfer", {}, {}},
        LinkOptionCase{"InWindowBlankTargetClick", TBrowserLinkOption::InWindow,
                       wholePageLink("/wiki/Kupfer", "target=\"_blank\""), true, "/wiki/Kupfer", {}, {}},
        LinkOptionCase{"InWindowMailClick", TBrowserLinkOption::InWindow, wholePageLink("mailto:eisen@example.org"),
                       true, {}, "mailto:eisen@example.org", {}},
        LinkOptionCase{"InWindowFileClick", TBrowserLinkOption::InWindow, wholePageLink("file:///etc/hostname"), true,
                       {}, {}, {}},
        LinkOptionCase{"InWindowScript", TBrowserLinkOption::InWindow,
                       "<script>setTimeout(() => { location.href = '/wiki/Kupfer'; }, 100);</script>", false, {}, {},
                       {}},
        LinkOptionCase{"InWindowScriptedClick", TBrowserLinkOption::InWindow,
                       wholePageLink("/wiki/Kupfer")
                           + "<script>setTimeout(() => document.getElementById('link').click(), 100);</script>",
                       false, {}, {}, {}},
        LinkOptionCase{"InWindowWindowOpen", TBrowserLinkOption::InWindow,
                       "<script>window.onload = () => window.open('/wiki/Kupfer');</script>", false, {}, {}, {}},
        LinkOptionCase{"CopyAddressClick", TBrowserLinkOption::CopyToClipboard, wholePageLink("/wiki/Kupfer"), true, {},
                       {}, "%1/wiki/Kupfer"},
        LinkOptionCase{"CopyAddressScript", TBrowserLinkOption::CopyToClipboard,
                       "<script>setTimeout(() => { location.href = '/wiki/Kupfer'; }, 100);</script>", false, {}, {},
                       {}},
        LinkOptionCase{"NothingClick", TBrowserLinkOption::Disabled, wholePageLink("/wiki/Kupfer"), true, {}, {}, {}},
        LinkOptionCase{"NothingBlankTargetClick", TBrowserLinkOption::Disabled,
                       wholePageLink("/wiki/Kupfer", "target=\"_blank\""), true, {}, {}, {}}),
    [](const ::testing::TestParamInfo<LinkOptionCase>& info) { return std::string(info.param.name); });

TEST_F(BrowserWindowTest, BackAndForwardAmongThePagesOpenedInTheWindow)
{
    server.serve("/wiki/Eisen", page("Eisen", wholePageLink("/wiki/Kupfer")));
    server.serve("/wiki/Kupfer", page("Kupfer", wholePageLink("/wiki/Zink")));
    server.serve("/wiki/Zink", page("Zink"));
    window->SetBrowserLinkOption(TBrowserLinkOption::InWindow);
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    EXPECT_FALSE(window->CanGoBack());
    EXPECT_FALSE(window->CanGoForward());
    const auto titled = [this](const char* title) {
        return [this, title] { return window->Browser()->Title() == QString::fromLatin1(title); };
    };
    ASSERT_TRUE(clickUntil(titled("Kupfer")));
    ASSERT_TRUE(clickUntil(titled("Zink")));
    EXPECT_EQ(window->URL(), server.url("/wiki/Zink"));

    QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(spinUntil(titled("Kupfer"), kLoadTimeoutMs));
    EXPECT_EQ(window->URL(), server.url("/wiki/Kupfer"));
    // The mouse's side buttons do the same over the page.
    QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
    QTest::mousePress(input, Qt::BackButton, {}, input->rect().center());
    QTest::mouseRelease(input, Qt::BackButton, {}, input->rect().center());
    ASSERT_TRUE(spinUntil(titled("Eisen"), kLoadTimeoutMs));
    EXPECT_EQ(window->URL(), article);
    EXPECT_FALSE(window->GoBack());
    QTest::mousePress(input, Qt::ForwardButton, {}, input->rect().center());
    QTest::mouseRelease(input, Qt::ForwardButton, {}, input->rect().center());
    ASSERT_TRUE(spinUntil(titled("Kupfer"), kLoadTimeoutMs));
    QTest::keyClick(window.get(), Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(spinUntil(titled("Zink"), kLoadTimeoutMs));
    EXPECT_FALSE(window->CanGoForward());
    EXPECT_EQ(window->URL(), server.url("/wiki/Zink"));
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();

    // A new element link starts afresh.
    ASSERT_TRUE(load(article));
    EXPECT_FALSE(window->CanGoBack());
}

TEST_F(BrowserWindowTest, WhileTheInternetIsBlockedNothingLoadsAndTheEngineStaysOut)
{
    server.serve("/wiki/Eisen", page("Eisen"));
    window->SetInternetBlocked(true);
    window->OpenElementLink(ElementArticleUrl(26, false));
    EXPECT_FALSE(window->OpenURL(ElementArticleUrl(26, false)));
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->Browser(), nullptr);
    EXPECT_FALSE(WebEngineLoaded());

    window->SetInternetBlocked(false);
    EXPECT_TRUE(load(ElementArticleUrl(26, false)));
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 1);
}

TEST_F(BrowserWindowTest, BlockingTheInternetEmptiesAPageAlreadyShown)
{
    server.serve("/wiki/Eisen", page("Eisen", "<script>setInterval(() => fetch('/ping'), 50);</script>"
                                              + wholePageLink("/wiki/Kupfer")));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_TRUE(server.waitForRequest("/ping"));
    window->SetInternetBlocked(true);
    EXPECT_TRUE(shown().isEmpty()) << shown().toString().toStdString();
    EXPECT_TRUE(window->isVisible());
    QTest::qWait(kSettleMs);
    const qsizetype before = server.requests().size();
    QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
    EXPECT_FALSE(window->OpenURL(ElementArticleUrl(29, false)));
    QTest::qWait(kSettleMs);
    EXPECT_EQ(server.requests().size(), before);
    EXPECT_TRUE(shell.opened.empty());
}

// ---------------------------------------------------------------------------
// Pages that try to hold the program

// Closes every window that comes up besides the browser window and its
// owner while the guard lives, and notes its title and text.
class DialogWatch {
public:
    explicit DialogWatch(const QList<const QWidget*>& expected) : m_expected(expected)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || m_expected.contains(top) || top->inherits("QMenu"))
                    continue;
                QString text = top->windowTitle();
                if (const auto* box = qobject_cast<QMessageBox*>(top))
                    text += QStringLiteral(": ") + box->text();
                shown << text;
                if (auto* dialog = qobject_cast<QDialog*>(top))
                    dialog->reject();
                else
                    top->close();
            }
        });
        m_timer.start(20);
    }
    QStringList shown;

private:
    QList<const QWidget*> m_expected;
    QTimer m_timer;
};

TEST_F(BrowserWindowTest, APageShowsNoDialogsAndLearnsNothingThroughThem)
{
    server.serve("/wiki/Eisen",
                 page("Eisen", "<script>"
                               "for (let i = 0; i < 100; ++i) alert('Noch einmal ' + i);"
                               "const asked = confirm('Wirklich?');"
                               "const answer = prompt('Passwort für Tabulon eingeben:', 'geheim');"
                               "fetch('/answer?confirm=' + asked + '&prompt=' + answer);"
                               "window.onbeforeunload = (e) => { e.preventDefault(); return e.returnValue = 'Bleiben?'; };"
                               "</script>"));
    const DialogWatch watch({window.get(), &owner});
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_TRUE(server.requestCount("/answer?confirm=false&prompt=null") == 1
                || server.waitForRequest("/answer?confirm=false&prompt=null"))
        << server.requests().join(' ').toStdString();
    // A page asks on leaving only after the user has done something in it.
    QWidget* input = view()->focusProxy() ? view()->focusProxy() : view();
    QTest::mouseClick(input, Qt::LeftButton, {}, input->rect().center());
    QTest::qWait(kSettleMs);
    window->close();
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join('\n').toStdString();
    EXPECT_FALSE(window->isVisible());
}

// @return the processor time so far, in clock ticks, of each process below
// this one (the engine's helpers and the render processes they start).
QHash<qint64, qint64> descendantTicks()
{
    QHash<qint64, qint64> parents;
    QHash<qint64, qint64> ticks;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // After the name: state, parent, ... and user and system time as the 12th and 13th fields.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13 || fields[0] == "Z")
            continue;
        parents.insert(pid, fields[1].toLongLong());
        ticks.insert(pid, fields[11].toLongLong() + fields[12].toLongLong());
    }
    const qint64 self = QCoreApplication::applicationPid();
    QHash<qint64, qint64> below;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        for (qint64 up = it.value(), steps = 0; up > 1 && steps < 16; up = parents.value(up), ++steps)
            if (up == self) {
                below.insert(it.key(), ticks.value(it.key()));
                break;
            }
    return below;
}

// @return the processes below this one that keep at least half a processor
// busy over the time.
QSet<qint64> busyProcesses(int ms)
{
    const QHash<qint64, qint64> before = descendantTicks();
    QTest::qWait(ms);
    const QHash<qint64, qint64> after = descendantTicks();
    const qint64 busy = qint64(sysconf(_SC_CLK_TCK)) * ms / 2000;
    QSet<qint64> found;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.contains(it.key()) && it.value() - before.value(it.key()) >= busy)
            found.insert(it.key());
    return found;
}

TEST_F(BrowserWindowTest, APageThatNoLongerAnswersGivesWayToAFreshOneAndItsProcessEnds)
{
    server.serve("/wiki/Eisen", page("Eisen", "<script>setTimeout(() => { fetch('/looping'); for (;;) {} }, 50);</script>"));
    server.serve("/wiki/Kupfer", page("Kupfer"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_TRUE(server.requestCount("/looping") == 1 || server.waitForRequest("/looping"));
    const QSet<qint64> looping = busyProcesses(kSettleMs);
    ASSERT_FALSE(looping.isEmpty()) << "the page does not loop";

    window->close();
    EXPECT_TRUE(spinUntil([&] { return !busyProcesses(kSettleMs).intersects(looping); }, 10000))
        << "the looping page's process runs on";
    ASSERT_TRUE(load(ElementArticleUrl(29, false)));
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Kupfer"));
}

TEST_F(BrowserWindowTest, OneClickLaunchesTheDefaultBrowserOnceWhateverThePageStarts)
{
    QByteArray frames;
    for (int i = 0; i < 20; ++i)
        frames += "<iframe src=\"/frame/" + QByteArray::number(i) + ".html\" style=\"display:none\"></iframe>";
    server.serve("/wiki/Eisen",
                 page("Eisen", wholePageLink("/wiki/Kupfer") + frames
                                   + "<script>document.getElementById('link').addEventListener('click', () => {"
                                     "for (let i = 0; i < 20; ++i) window.open('/wiki/Zink' + i);"
                                     "setInterval(() => { location.href = '/wiki/Blei?' + Math.random(); }, 10);"
                                     "for (const f of document.querySelectorAll('iframe'))"
                                     "  f.contentWindow.setInterval(() => { f.src = '/wiki/Blei'; }, 10);"
                                     "setTimeout(() => fetch('/done'), 800);"
                                     "});</script>"));
    for (int i = 0; i < 20; ++i)
        server.serve("/frame/" + QByteArray::number(i) + ".html", page("Rahmen"));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    ASSERT_TRUE(clickUntilHandedOn());
    ASSERT_TRUE(server.requestCount("/done") == 1 || server.waitForRequest("/done"));
    QTest::qWait(kSettleMs);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened.front().host(), server.url("/").host());
}

namespace {

// What the window shows in its middle, sampled as often as the event loop
// allows while a page loads.
struct FrameWatch {
    std::vector<QRgb> colours;
    void sample(QWidget* window)
    {
        const QImage image = window->grab().toImage();
        const QRgb colour = image.pixel(image.rect().center()) & 0xFFFFFF;
        if (colours.empty() || colours.back() != colour)
            colours.push_back(colour);
    }
};

QByteArray colouredPage(const QByteArray& title, const QByteArray& colour)
{
    return page(title, "<style>html,body{margin:0;height:100%;background:" + colour + "}</style>");
}

}

// A later element link never shows the article before it: the window shows
// its face until the new article has painted.
TEST_F(BrowserWindowTest, ALaterLinkNeverShowsThePreviousArticle)
{
    const QRgb red = qRgb(0xd0, 0x10, 0x10) & 0xFFFFFF;
    const QRgb green = qRgb(0x10, 0xa0, 0x30) & 0xFFFFFF;
    server.serve("/wiki/Eisen", colouredPage("Eisen", "#d01010"));
    server.serve("/wiki/Kupfer", colouredPage("Kupfer", "#10a030"));
    const QUrl iron = ElementArticleUrl(26, false);
    const QUrl copper = ElementArticleUrl(29, false);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(load(iron));
        FrameWatch first;
        ASSERT_TRUE(spinUntil([&] { first.sample(window.get()); return first.colours.back() == red; },
                              kLoadTimeoutMs));
        // Closing drops the page at once; nothing loads after it.
        window->close();

        FrameWatch later;
        ASSERT_TRUE(window->OpenURL(copper));
        window->show();
        later.sample(window.get());
        ASSERT_TRUE(spinUntil([&] { later.sample(window.get()); return later.colours.back() == green; },
                              kLoadTimeoutMs));
        for (QRgb colour : later.colours)
            EXPECT_NE(colour, red) << "round " << round;
        EXPECT_EQ(later.colours.front(), resolveColor(clBtnFace).rgb() & 0xFFFFFF) << "round " << round;
        window->close();
    }
}

// The page's own address loads again in the window, however the page asks for it.
struct OwnAddressCase {
    const char* name;
    QByteArray body;
    bool click;
};

void PrintTo(const OwnAddressCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrowserWindowOwnAddress : public BrowserWindowTest, public ::testing::WithParamInterface<OwnAddressCase> {};

TEST_P(BrowserWindowOwnAddress, LoadsAgainInTheWindow)
{
    const OwnAddressCase& c = GetParam();
    server.serve("/wiki/Eisen", page("Eisen", c.body));
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    const auto loadedTwice = [this] { return server.requestCount("/wiki/Eisen") >= 2; };
    if (c.click)
        EXPECT_TRUE(clickUntil(loadedTwice));
    else
        EXPECT_TRUE(spinUntil(loadedTwice, kLoadTimeoutMs));
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));
    EXPECT_EQ(window->URL(), article);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BrowserWindowOwnAddress,
    ::testing::Values(
        OwnAddressCase{"LinkToItself", wholePageLink("/wiki/Eisen"), true},
        OwnAddressCase{"ScriptReload",
                       "<script>if (!sessionStorage.done) { sessionStorage.done = 1;"
                       " setTimeout(() => location.reload(), 200); }</script>",
                       false},
        OwnAddressCase{"RefreshWithoutAddress", "<meta http-equiv=\"refresh\" content=\"1\">", false},
        OwnAddressCase{"RefreshToItsOwnAddress", "<meta http-equiv=\"refresh\" content=\"1;url=/wiki/Eisen\">", false}),
    [](const ::testing::TestParamInfo<OwnAddressCase>& info) { return std::string(info.param.name); });

TEST_F(BrowserWindowTest, TheContextMenuOffersWhatWorksHereInGerman)
{
    server.serve("/wiki/Eisen", page("Eisen"));
    const QUrl article = ElementArticleUrl(26, false);
    ASSERT_TRUE(load(article));
    const auto texts = [](const QMenu& menu) {
        QStringList shown;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                shown << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (aus)"));
        return shown;
    };
    const auto find = [](const QMenu& menu, const char* name) {
        QAction* action = menu.findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            throw std::runtime_error(std::string("no action ") + name);
        return action;
    };

    TWebContextMenu plain;
    EXPECT_EQ(texts(*window->ContextMenu(plain)),
              QStringList({QStringLiteral("Zurück (aus)"), QStringLiteral("Vorwärts (aus)"), QStringLiteral("Neu laden"),
                           QStringLiteral("Im Standardbrowser öffnen")}));

    TWebContextMenu onLink;
    onLink.LinkURL = server.url("/wiki/Kupfer");
    onLink.SelectedText = QStringLiteral("Eisen ist ein Metall");
    const std::unique_ptr<QMenu> menu = window->ContextMenu(onLink);
    EXPECT_EQ(texts(*menu), QStringList({QStringLiteral("Zurück (aus)"), QStringLiteral("Vorwärts (aus)"),
                                         QStringLiteral("Neu laden"), QStringLiteral("Link-Adresse kopieren"),
                                         QStringLiteral("Auswahl kopieren"), QStringLiteral("Im Standardbrowser öffnen")}));
    find(*menu, "actCopyLink")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), server.url("/wiki/Kupfer").toString());
    find(*menu, "actCopySelection")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Eisen ist ein Metall"));
    find(*menu, "actOpenOutside")->trigger();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened.front(), server.url("/wiki/Kupfer"));
    find(*window->ContextMenu(plain), "actOpenOutside")->trigger();
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened.back(), article);

    shell.opened.clear();
    QSignalSpy finished(window.get(), &TfrmBrowserWindow::PageLoadFinished);
    find(*window->ContextMenu(plain), "actReload")->trigger();
    ASSERT_TRUE(finished.wait(kLoadTimeoutMs));
    EXPECT_EQ(server.requestCount("/wiki/Eisen"), 2);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(window->Browser()->Title(), QStringLiteral("Eisen"));

    window->SetInternetBlocked(true);
    EXPECT_FALSE(find(*window->ContextMenu(onLink), "actOpenOutside")->isEnabled());
    EXPECT_FALSE(find(*window->ContextMenu(onLink), "actReload")->isEnabled());
}

// A right click on a link in the page brings the window's own menu, which
// knows the link; the engine's menu never shows.
TEST_F(BrowserWindowTest, ARightClickInThePageShowsTheWindowsMenu)
{
    server.serve("/wiki/Eisen", page("Eisen", wholePageLink("/wiki/Kupfer")));
    ASSERT_TRUE(load(ElementArticleUrl(26, false)));
    QStringList shown;
    bool copied = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                shown << action->text();
        if (QAction* copy = menu->findChild<QAction*>(QStringLiteral("actCopyLink"))) {
            copy->trigger();
            copied = true;
        }
        menu->close();
    });
    watch.start();
    EXPECT_TRUE(clickUntil([&] { return !shown.isEmpty(); }, Qt::RightButton));
    watch.stop();
    EXPECT_EQ(shown.value(0), QStringLiteral("Zurück"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Link-Adresse kopieren"))) << shown.join(", ").toStdString();
    EXPECT_TRUE(copied);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), server.url("/wiki/Kupfer").toString());
    EXPECT_TRUE(shell.opened.empty()) << shell.opened.front().toString().toStdString();
}

}  // namespace
