// The benchmark scripts' timing lines, as the probe that main.cpp installs reports them.
#include "MainWindowFixture.h"

#include "gui/app/TimingProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_reported;

void record(const char* what, double value)
{
    EXPECT_GE(value, 0.0) << what;
    g_reported.emplace_back(what);
}

class TimingProbeTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        g_reported.clear();
        new TTimingProbe(*window, &record);
    }
    // Lets the window paint whatever is pending.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
};

TEST_F(TimingProbeTest, ReportsTheFirstPaintOnceAndEverySearchRepaint)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    EXPECT_EQ(g_reported, std::vector<std::string>{"first-paint-monotonic-ms"});

    auto* search = control<QLineEdit>("edtSearch");
    search->setFocus();
    settle();
    g_reported.clear();
    QTest::keyClick(search, Qt::Key_E);
    settle();
    EXPECT_EQ(g_reported, std::vector<std::string>{"search-repaint-ms"});

    // A key that leaves the search as it is times nothing.
    g_reported.clear();
    QTest::keyClick(search, Qt::Key_Shift);
    window->update();
    settle();
    EXPECT_TRUE(g_reported.empty());
}

TEST_F(TimingProbeTest, TheResizeProbeReportsTheWindowsPaintsOnceItWasResized)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    ASSERT_NE(window->windowHandle(), nullptr);
    new TResizeProbe(*window, &record);
    g_reported.clear();
    window->update();
    settle();
    EXPECT_TRUE(g_reported.empty());

    window->resize(window->width() + 40, window->height() + 30);
    settle();
    ASSERT_FALSE(g_reported.empty());
    EXPECT_EQ(g_reported.back(), "window-synced-monotonic-ms");
    // The window got its new size painted, not only reported.
    EXPECT_EQ(window->windowHandle()->size(), window->size());

    g_reported.clear();
    window->update();
    settle();
    EXPECT_EQ(g_reported, std::vector<std::string>{"window-synced-monotonic-ms"});

    // The search's probe still sees its repaint, inside the resize probe's.
    auto* search = control<QLineEdit>("edtSearch");
    search->setFocus();
    settle();
    g_reported.clear();
    QTest::keyClick(search, Qt::Key_E);
    settle();
    EXPECT_EQ(g_reported, (std::vector<std::string>{"search-repaint-ms", "window-synced-monotonic-ms"}));
}

}
