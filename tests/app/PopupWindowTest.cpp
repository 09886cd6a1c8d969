// The popup window behind the table model's popup operations, and its fading.
#include "support/FakeWindowFader.h"

#include "app/WidgetDetailsPopup.h"
#include "platform/WindowFader.h"

#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class PopupWindowTest : public ::testing::Test {
protected:
    PopupWindowTest()
    {
        window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              | Qt::WindowDoesNotAcceptFocus);
        window.resize(220, 335);
    }

    QWidget window;
    std::vector<TChemicalElement*> loaded;
    TWidgetDetailsPopup popup{&window, [this](TChemicalElement* e) { loaded.push_back(e); }};
};

TEST_F(PopupWindowTest, FillsMovesAndReportsItsBounds)
{
    auto* marker = reinterpret_cast<TChemicalElement*>(&window);
    popup.LoadElement(marker);
    EXPECT_EQ(loaded, std::vector<TChemicalElement*>{marker});
    popup.MoveTo(QPoint(300, 200));
    EXPECT_EQ(popup.Bounds(), QRect(300, 200, 220, 335));
}

TEST_F(PopupWindowTest, ShowsAndHidesThroughTheFader)
{
    FakeWindowFader fader;
    setWindowFader(&fader);
    popup.SetShown(true, true);
    EXPECT_TRUE(popup.IsShown());
    ASSERT_EQ(fader.fades.size(), 1u);
    EXPECT_TRUE(fader.fades[0].show);
    // Hiding plainly ends any blend first.
    popup.SetShown(false, false);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(fader.stops, 1);
    EXPECT_EQ(fader.fades.size(), 1u);
    setWindowFader(nullptr);
}

TEST_F(PopupWindowTest, WithoutWindowOpacityThePopupAppearsPlainly)
{
    // The offscreen platform has no window opacity.
    ASSERT_FALSE(platformCanFadeWindows());
    popup.SetShown(true, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowOpacity(), 1.0);
    EXPECT_FALSE(windowFader().isHiding(&window));
    popup.SetShown(false, true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(PopupWindowTest, AGoneWindowIsNeverShown)
{
    auto* transient = new QWidget;
    TWidgetDetailsPopup gone(transient, {});
    delete transient;
    gone.SetShown(true, true);
    gone.MoveTo(QPoint(1, 1));
    EXPECT_FALSE(gone.IsShown());
    EXPECT_EQ(gone.Bounds(), QRect());
}

}  // namespace
