#include "core/settings/TabulonSettings.h"
#include "core/table/ElementLinks.h"
#include "gui/app/MainWindow.h"
#include "gui/views/BrowserWindow.h"
#include "gui/views/WebEngineLoader.h"
#include "support/FakeShellOpener.h"
#include "support/ScopedSeam.h"
#include "support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// While the internet is blocked, neither the element links nor the toolbar's
// link reach a server, and the web engine is never even loaded. This binary
// starts no engine before this test, so its state shows what the links did.
TEST(BlockedInternet, NoLinkReachesTheServerAndTheWebEngineStaysUnloaded)
{
    TestHttpServer server;
    ASSERT_TRUE(server.listen());
    server.serve("/wiki/Eisen", "<html><body>Eisen</body></html>");
    qputenv(kWikipediaServerVariable, server.origin());
    FakeShellOpener shell;
    const ScopedSeam<ShellOpener> shellGuard(setShellOpener, &shell);

    TfrmMain window;
    TfrmBrowserWindow browser(&window);
    window.SetBrowserWindow(&browser);
    window.settings().BlockInternet = true;
    window.settings().InternalLinkOptions = 1;  // every link to the browser window

    QStringList messages;
    // Every message box that opens is read and closed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&messages] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                messages << box->text();
                box->done(QMessageBox::Ok);
            }
    });
    closer.start(20);
    window.OpenElementLink(26);
    window.lblWikipediaLinkClick();
    QTest::qWait(300);
    closer.stop();

    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Zugriffe auf das Internet sind in den Einstellungen gesperrt.")));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(WebEngineLoaded());
    EXPECT_EQ(browser.Browser(), nullptr);
    qunsetenv(kWikipediaServerVariable);
}
