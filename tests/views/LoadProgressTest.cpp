// What the load-progress window shows on the screen.
#include "gui/views/LoadProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage onScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

}  // namespace

// The steps before the window is on the screen draw nothing themselves; the
// window must still arrive there with the caption and position last given.
TEST(LoadProgress, AWindowSteppedBeforeItIsOnTheScreenArrivesWithTheLastStep)
{
    const auto expected = std::make_unique<TfrmLoadProgress>();
    expected->lblCaption->setText(QStringLiteral("Eisen"));
    expected->prbProgress->setMaximum(118);
    expected->prbProgress->setValue(26);
    expected->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(expected.get()));

    const auto stepped = std::make_unique<TfrmLoadProgress>();
    stepped->start(118);
    ASSERT_FALSE(stepped->windowHandle()->isExposed());
    stepped->step(QStringLiteral("Eisen"), 26);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stepped.get()));
    QCoreApplication::processEvents();
    EXPECT_EQ(stepped->prbProgress->value(), 26);
    EXPECT_EQ(onScreen(*stepped), onScreen(*expected));
}
