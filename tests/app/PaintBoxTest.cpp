// The paint box's persistent picture and when it is drawn.
#include "gui/app/PaintBox.h"

#include <QCoreApplication>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A paint box whose paint handler fills the whole picture and counts how
// often it ran, and how often before the first completed paint event.
struct CountingBox {
    TPaintBox box;
    int draws = 0;
    // Stays at zero unless the paint handler runs while paintedEvents is still 0, and stops
    // growing after the first completed paint event.
    int drawsBeforePainted = 0;
    int paintedEvents = 0;

    CountingBox()
    {
        box.resize(120, 80);
        // fitCanvas is given only a colour, so the box must have its size before this call.
        box.fitCanvas(clBtnFace);
        QObject::connect(&box, &TPaintBox::paint, [this] {
            ++draws;
            if (paintedEvents == 0)
                ++drawsBeforePainted;
            ImageCanvas& c = box.canvas();
            c.setBrushColor(rgbColor(200, 30, 30));
            c.setPenColor(rgbColor(200, 30, 30));
            c.rectangle({0, 0, 120, 80});
        });
        QObject::connect(&box, &TPaintBox::painted, [this] { ++paintedEvents; });
    }
};

TEST(PaintBox, ItsFirstPictureIsDrawnAheadOfThePaintEventThatShowsIt)
{
    CountingBox counting;
    counting.box.show();
    // The drawing waits for the event loop, not for the window system.
    EXPECT_EQ(counting.draws, 0);
    // This delivers Qt's own posted events without asking the window system for new ones, so the
    // early drawing is seen before any paint event completes.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counting.draws, 1) << "drawn as soon as the event loop ran";
    EXPECT_EQ(counting.paintedEvents, 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return counting.paintedEvents > 0; }, 2000));
    // The point (60, 40) is the middle of the 120 by 80 box. grab() renders the box again and can
    // add draws, so the next check uses the count that froze at the first completed paint event.
    EXPECT_EQ(counting.box.grab().toImage().pixelColor(60, 40), QColor(200, 30, 30));
    EXPECT_EQ(counting.drawsBeforePainted, 2) << "ahead, then in the paint event itself";
}

TEST(PaintBox, AlreadyPaintedItDrawsOnlyInPaintEventsWhenShownAgain)
{
    CountingBox counting;
    counting.box.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counting.paintedEvents > 0; }, 2000));
    counting.box.hide();
    const int before = counting.draws;
    const int paintedBefore = counting.paintedEvents;
    counting.box.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counting.draws, before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return counting.paintedEvents > paintedBefore; }, 2000));
    // One draw ahead of the paint events would make the left side larger by one, as it is on the
    // first showing, where two draws belong to one paint event.
    EXPECT_EQ(counting.draws - before, counting.paintedEvents - paintedBefore);
}

TEST(PaintBox, ABoxHiddenBeforeTheEventLoopRunsDrawsNothingAhead)
{
    CountingBox counting;
    counting.box.show();
    // The drawing requested by show() is still pending here, so hiding now has to keep it from
    // running when the posted events are delivered.
    counting.box.hide();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(counting.draws, 0);
}

TEST(PaintBox, ABoxKeptSmallerGivesBackTheMemoryOfItsLargerPicture)
{
    TPaintBox box;
    const auto fit = [&box](QSize size) {
        box.resize(size);
        box.fitCanvas(clBtnFace);
    };
    fit({400, 300});
    auto* timer = box.findChild<QTimer*>(QStringLiteral("tmrReleaseSpare"));
    ASSERT_NE(timer, nullptr);
    // Going from 400 by 300 to 200 by 100 needs a sixth of the pixels. The rest stays as spare
    // memory until the timer fires.
    fit({200, 100});
    EXPECT_GT(box.canvas().spareBytes(), 0);
    EXPECT_TRUE(timer->isActive());
    fit({400, 300});
    EXPECT_FALSE(timer->isActive()) << "grown back into all of its memory";

    fit({200, 100});
    // With an interval of 0 the timer fires on the next pass of the event loop, so the test need
    // not wait out the real delay.
    timer->setInterval(0);
    timer->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.canvas().spareBytes() == 0; }, 2000));
    EXPECT_EQ(box.canvas().image().size(), QSize(200, 100));
}

}
