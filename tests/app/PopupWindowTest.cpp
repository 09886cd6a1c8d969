// The popup window behind the table model's popup operations, and its fading.
#include "support/FakeWindowFader.h"
#include "support/ScopedSeam.h"

#include "gui/app/WidgetDetailsPopup.h"
#include "gui/widgets/WindowFader.h"

#include <QPropertyAnimation>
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
    const ScopedSeam<WindowFader> faderGuard(setWindowFader, &fader);
    popup.SetShown(true, true);
    EXPECT_TRUE(popup.IsShown());
    ASSERT_EQ(fader.fades.size(), 1u);
    EXPECT_TRUE(fader.fades[0].show);
    // Hiding plainly ends any blend first.
    popup.SetShown(false, false);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(fader.stops, 1);
    EXPECT_EQ(fader.fades.size(), 1u);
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

// The blending itself, as it runs where the window system has window opacity.
class BlendTest : public PopupWindowTest {
protected:
    // @return the running blend, or nullptr.
    QPropertyAnimation* blend()
    {
        for (QPropertyAnimation* running : window.findChildren<QPropertyAnimation*>())
            if (running->state() == QAbstractAnimation::Running)
                return running;
        return nullptr;
    }
    // Lets the running blend reach its end at once.
    void finishBlend()
    {
        QPropertyAnimation* running = blend();
        ASSERT_NE(running, nullptr);
        running->setCurrentTime(running->duration());
    }

    OpacityFader fader{true};
};

TEST_F(BlendTest, ShowingBlendsInFromTransparent)
{
    fader.fade(&window, true);
    EXPECT_TRUE(window.isVisible());
    ASSERT_NE(blend(), nullptr);
    EXPECT_EQ(blend()->duration(), 200);
    EXPECT_EQ(blend()->startValue().toDouble(), 0.0);
    EXPECT_FALSE(fader.isHiding(&window));
    finishBlend();
    EXPECT_EQ(window.windowOpacity(), 1.0);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BlendTest, HidingBlendsOutAndThenHides)
{
    window.show();
    fader.fade(&window, false);
    EXPECT_TRUE(window.isVisible()) << "still on screen while it blends out";
    EXPECT_TRUE(fader.isHiding(&window));
    finishBlend();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(fader.isHiding(&window));
    EXPECT_EQ(window.windowOpacity(), 1.0) << "ready to be shown plainly again";
}

TEST_F(BlendTest, ShowingAgainWhileBlendingOutTurnsBack)
{
    window.show();
    fader.fade(&window, false);
    blend()->setCurrentTime(100);
    const double halfway = window.windowOpacity();
    fader.fade(&window, true);
    EXPECT_FALSE(fader.isHiding(&window));
    EXPECT_EQ(blend()->startValue().toDouble(), halfway);
    finishBlend();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowOpacity(), 1.0);
}

TEST_F(BlendTest, StoppingLeavesTheWindowAsItIsAndOpaque)
{
    window.show();
    fader.fade(&window, false);
    blend()->setCurrentTime(100);
    fader.stop(&window);
    EXPECT_EQ(blend(), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowOpacity(), 1.0);
    // A plain hide of the adapter stops a blend in the same way.
    const ScopedSeam<WindowFader> faderGuard(setWindowFader, &fader);
    fader.fade(&window, true);
    popup.SetShown(false, false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(blend(), nullptr);
}

TEST_F(BlendTest, NothingToDoWhenTheWindowIsThereOrGoneAlready)
{
    fader.fade(&window, false);
    EXPECT_EQ(blend(), nullptr);
    EXPECT_FALSE(window.isVisible());
    window.show();
    fader.fade(&window, true);
    EXPECT_EQ(blend(), nullptr);
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
