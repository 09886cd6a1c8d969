#include "core/table/TableNavigation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

struct MoveCase {
    const char* name;
    int from;
    TableMove move;
    int expected;
    std::set<int> hidden = {};
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class TableNavigation : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TableNavigation, MovesToTheExpectedElement)
{
    const MoveCase& c = GetParam();
    const auto visible = [&c](int n) { return !c.hidden.contains(n); };
    EXPECT_EQ(NavigateTable(c.from, c.move, visible), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TableNavigation,
    ::testing::Values(
        MoveCase{"DownFromHydrogenToLithium", 1, TableMove::Down, 3},
        MoveCase{"RightFromHydrogenSkipsTheGapToHelium", 1, TableMove::Right, 2},
        MoveCase{"LeftFromHeliumSkipsTheGapToHydrogen", 2, TableMove::Left, 1},
        MoveCase{"RightFromPotassiumToCalcium", 19, TableMove::Right, 20},
        MoveCase{"LeftAtTheRowStartStays", 3, TableMove::Left, 3},
        MoveCase{"RightAtTheRowEndStays", 10, TableMove::Right, 10},
        MoveCase{"UpAtTheTopStays", 1, TableMove::Up, 1},
        MoveCase{"UpFromBoronHasNothingAboveAndStays", 5, TableMove::Up, 5},
        MoveCase{"DownFromTheLastMainRowReachesTheLanthanides", 105, TableMove::Down, 59},
        MoveCase{"DownFromTheLanthanidesReachesTheActinides", 59, TableMove::Down, 91},
        MoveCase{"UpFromTheLanthanidesComesBack", 59, TableMove::Up, 105},
        MoveCase{"UpFromLanthanumSkipsTheMarkerCells", 57, TableMove::Up, 39},
        MoveCase{"DownFromYttriumSkipsTheMarkerCells", 39, TableMove::Down, 57},
        MoveCase{"DownBelowTheActinidesStays", 91, TableMove::Down, 91},
        MoveCase{"HiddenNeighbourIsSkipped", 19, TableMove::Right, 21, {20}},
        MoveCase{"HiddenElementBelowIsSkipped", 1, TableMove::Down, 11, {3}},
        MoveCase{"NothingVisibleThatWayStays", 19, TableMove::Right, 19, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                                           30, 31, 32, 33, 34, 35, 36}},
        MoveCase{"HomeGoesToTheRowStart", 26, TableMove::RowStart, 19},
        MoveCase{"EndGoesToTheRowEnd", 26, TableMove::RowEnd, 36},
        MoveCase{"HomeSkipsHiddenAtTheRowStart", 26, TableMove::RowStart, 20, {19}},
        MoveCase{"EndInTheLanthanides", 60, TableMove::RowEnd, 71},
        MoveCase{"CtrlHomeGoesToHydrogen", 80, TableMove::First, 1},
        MoveCase{"CtrlHomeWithHydrogenHidden", 80, TableMove::First, 2, {1}},
        MoveCase{"CtrlEndGoesToTheLastElement", 1, TableMove::Last, 118},
        MoveCase{"CtrlEndGoesToTheLastVisibleElement", 1, TableMove::Last, 116, {117, 118}},
        MoveCase{"PageUpGoesToTheColumnTop", 26, TableMove::ColumnTop, 26},
        MoveCase{"PageUpInTheFirstColumn", 55, TableMove::ColumnTop, 1},
        MoveCase{"PageDownInTheFirstColumn", 1, TableMove::ColumnBottom, 87},
        MoveCase{"PageDownThroughTheSeriesRows", 26, TableMove::ColumnBottom, 94},
        MoveCase{"NothingFocusedYetTakesTheFirstVisible", 0, TableMove::Right, 2, {1}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(TableNavigationEmpty, NothingVisibleGivesNoElementForAFirstFocus)
{
    EXPECT_EQ(NavigateTable(0, TableMove::Down, [](int) { return false; }), 0);
}

TEST(TableNavigationWalk, ArrowKeysReachIronFromHydrogen)
{
    const auto all = [](int) { return true; };
    int n = 1;
    for (int i = 0; i < 3; ++i)
        n = NavigateTable(n, TableMove::Down, all);
    EXPECT_EQ(n, 19);
    for (int i = 0; i < 7; ++i)
        n = NavigateTable(n, TableMove::Right, all);
    EXPECT_EQ(n, 26);
}

} // namespace
