// Placing and showing the details popup beside the pointer.
#include "support/FakeDetailsPopup.h"
#include "support/FakeWorkArea.h"
#include "support/RecordingCanvas.h"
#include "support/ScopedSeam.h"

#include "core/platform/Types.h"
#include "core/table/PeriodicTable.h"

#include <gtest/gtest.h>

namespace {

class ShowDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.SetSize(926, 544);
        table.SetDetailsPopup(&popup);
    }

    RecordingCanvas canvas;
    TPerodicTable table{&canvas, clBtnFace, loBuiltIn};
    FakeWorkArea workArea;
    const ScopedSeam<WorkArea> workAreaGuard{setWorkArea, &workArea};
    FakeDetailsPopup popup;
};

struct PlacementCase {
    QPoint pointer;
    QPoint topLeft;
};

class PlacementTest : public ShowDetailsTest, public ::testing::WithParamInterface<PlacementCase> {};

// The work area is 1024 x 768 and the popup 220 x 335.
TEST_P(PlacementTest, BesideThePointerInsideTheWorkArea)
{
    table.ShowDetails(26, true, GetParam().pointer);
    EXPECT_EQ(popup.bounds.topLeft(), GetParam().topLeft);
    EXPECT_EQ(popup.bounds.size(), QSize(220, 335));
    ASSERT_EQ(popup.loaded.size(), 1u);
    EXPECT_EQ(popup.loaded[0], table.GetElement(26));
    EXPECT_TRUE(popup.shown);
    EXPECT_TRUE(popup.shows.back().fade);
    EXPECT_FALSE(popup.bounds.contains(GetParam().pointer)) << "the pointer is never inside the new popup";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PlacementTest,
    ::testing::Values(PlacementCase{{100, 100}, {102, 102}},
                      PlacementCase{{801, 100}, {803, 102}},   // 801 + 222 = 1023 still fits
                      PlacementCase{{802, 100}, {580, 102}},   // 1024 does not: to the left
                      PlacementCase{{1000, 100}, {778, 102}},
                      PlacementCase{{100, 430}, {102, 432}},   // 430 + 337 = 767
                      PlacementCase{{100, 431}, {102, 94}},    // above
                      PlacementCase{{1000, 700}, {778, 363}},  // both
                      PlacementCase{{0, 0}, {2, 2}}));

class TallPlacementTest : public ShowDetailsTest, public ::testing::WithParamInterface<PlacementCase> {};

// A popup 220 x 500 in the 1024 x 768 work area: taller than the room on
// either side of the pointer in the middle rows, it is pushed onto the area
// on the side the pointer leaves it, and never covers the pointer.
TEST_P(TallPlacementTest, StaysInsideTheWorkArea)
{
    popup.bounds = QRect(0, 0, 220, 500);
    table.ShowDetails(26, true, GetParam().pointer);
    EXPECT_EQ(popup.bounds.topLeft(), GetParam().topLeft);
    EXPECT_TRUE(workArea.area.contains(popup.bounds)) << "the popup lies inside the work area";
    EXPECT_FALSE(popup.bounds.contains(GetParam().pointer)) << "the pointer is never inside the new popup";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, TallPlacementTest,
    ::testing::Values(PlacementCase{{100, 100}, {102, 102}},    // fits below, as ever
                      PlacementCase{{100, 265}, {102, 267}},    // 265 + 502 = 767
                      PlacementCase{{100, 266}, {102, 0}},      // neither below nor above: at the top
                      PlacementCase{{100, 501}, {102, 0}},      // 501 - 502 = -1
                      PlacementCase{{100, 502}, {102, 0}},      // above, exactly at the top
                      PlacementCase{{100, 767}, {102, 265}},    // the bottom edge: above
                      PlacementCase{{0, 384}, {2, 0}},          // the left edge
                      PlacementCase{{1023, 384}, {801, 0}},     // the right edge: to the left
                      PlacementCase{{1023, 0}, {801, 2}},       // the top right corner
                      PlacementCase{{1023, 767}, {801, 265}})); // the bottom right corner

TEST_F(ShowDetailsTest, AWorkAreaAwayFromTheOriginTakesThePopupIn)
{
    // A panel at the top: where the placement by the area's extent alone
    // would put a tall popup under it, it is taken in below the panel.
    workArea.area = QRect(0, 40, 1024, 728);
    table.ShowDetails(26, true, QPoint(100, 100));
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(102, 102));
    table.ShowDetails(26, true, QPoint(100, 400));
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(102, 63));
    EXPECT_TRUE(workArea.area.contains(popup.bounds));
    popup.bounds = QRect(0, 0, 220, 500);
    table.ShowDetails(26, true, QPoint(100, 300));
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(102, 40));
}

TEST_F(ShowDetailsTest, OnlyTheWorkAreasExtentCounts)
{
    // A work area that starts right of a panel on the left: its origin is not
    // taken into account, only its width and height.
    workArea.area = QRect(200, 0, 824, 768);
    table.ShowDetails(26, true, QPoint(700, 100));
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(478, 102));
}

TEST_F(ShowDetailsTest, APopupOfAnotherSizeIsPlacedByItsOwnSize)
{
    popup.bounds = QRect(0, 0, 300, 235);
    table.ShowDetails(1, true, QPoint(723, 531));
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(421, 294));
}

TEST_F(ShowDetailsTest, HidingNeitherFillsNorMoves)
{
    table.ShowDetails(26, true, QPoint(100, 100));
    table.ShowDetails(-1, false, QPoint(500, 500));
    EXPECT_FALSE(popup.shown);
    EXPECT_TRUE(popup.shows.back().fade);
    EXPECT_EQ(popup.loaded.size(), 1u);
    EXPECT_EQ(popup.bounds.topLeft(), QPoint(102, 102));
}

TEST_F(ShowDetailsTest, NumbersWithoutAnElementShowNothing)
{
    for (int n : {0, 119, -1}) {
        table.ShowDetails(n, true, QPoint(100, 100));
        EXPECT_FALSE(popup.shown) << n;
    }
    EXPECT_TRUE(popup.loaded.empty());
}

TEST_F(ShowDetailsTest, WithoutAPopupNothingHappens)
{
    table.SetDetailsPopup(nullptr);
    table.ShowDetails(26, true, QPoint(100, 100));
    table.ShowDetails(-1, false, QPoint(100, 100));
    EXPECT_TRUE(popup.loaded.empty());
}

}  // namespace
