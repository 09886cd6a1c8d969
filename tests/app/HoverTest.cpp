// The pointer tracking over the table: highlight, hover timer and popup.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/PaintBox.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <QTimer>

namespace {
constexpr int kIron = 26;
constexpr int kHydrogen = 1;

class HoverTest : public MainWindowFixture {};

TEST_F(HoverTest, EnteringAndLeavingSetTheIntervalAndState)
{
    window->pbTableMouseEnter();
    EXPECT_EQ(control<QTimer>("tmrHintTimer")->interval(), 150);
    EXPECT_EQ(window->hoverState(), THoverState::Moved);
    window->pbTableMouseLeave();
    EXPECT_EQ(control<QTimer>("tmrHintTimer")->interval(), 500);
    EXPECT_EQ(window->hoverState(), THoverState::Left);
    EXPECT_TRUE(control<QTimer>("tmrHintTimer")->isActive());
}

TEST_F(HoverTest, MovingOntoAnElementHighlightsItAndShowsTheHand)
{
    moveTo(cellCentre(kIron));
    EXPECT_EQ(window->hoveredElement(), kIron);
    EXPECT_TRUE(highlighted(kIron));
    EXPECT_EQ(paintBox()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(pointer.moves.empty()) << "nothing was highlighted before";

    const QPoint empty = cellCentre(kIron) + QPoint(0, -2 * window->table()->GetElementRect(kIron).height());
    const QPoint resting = toScreen(empty);
    moveTo(empty);
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_FALSE(highlighted(kIron));
    EXPECT_EQ(paintBox()->cursor().shape(), Qt::ArrowCursor);
    // The pointer moved itself: it is not nudged.
    EXPECT_TRUE(pointer.moves.empty());
    EXPECT_EQ(pointer.position, resting);
}

TEST_F(HoverTest, MovingToTheNeighbourSwitchesTheOldCellOffFirst)
{
    moveTo(cellCentre(kIron));
    moveTo(cellCentre(kIron + 1));
    EXPECT_EQ(window->hoveredElement(), kIron + 1);
    EXPECT_FALSE(highlighted(kIron));
    EXPECT_TRUE(highlighted(kIron + 1));
    EXPECT_TRUE(pointer.moves.empty());
}

TEST_F(HoverTest, ThePopupShowsOnTheSecondTickBesideThePointer)
{
    window->pbTableMouseEnter();
    moveTo(cellCentre(kIron));
    EXPECT_EQ(window->hoverState(), THoverState::Moved);

    tick();
    EXPECT_EQ(window->hoverState(), THoverState::Resting);
    EXPECT_FALSE(popup.shown);
    EXPECT_TRUE(popup.loaded.empty());

    tick();
    ASSERT_TRUE(popup.shown);
    ASSERT_EQ(popup.loaded.size(), 1u);
    EXPECT_EQ(popup.loaded[0], element(kIron));
    EXPECT_EQ(popup.bounds.topLeft(), pointer.position + QPoint(2, 2));
    EXPECT_TRUE(popup.shows.back().fade);
    EXPECT_EQ(window->hoverState(), THoverState::Moved) << "the timer's own move restarts the count";

    // While it shows, further ticks neither reload nor hide it.
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.loaded.size(), 1u);
    EXPECT_EQ(window->hoverState(), THoverState::Resting);
}

TEST_F(HoverTest, ThePopupFollowsThePointerThatRestsOnTheTable)
{
    // The pointer reached the element without a move the filter took; the
    // timer's own move brings the highlight there.
    window->pbTableMouseEnter();
    pointer.position = toScreen(cellCentre(kIron));
    tick();
    tick();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(window->hoveredElement(), kIron);
    EXPECT_EQ(window->lastPointer().x(), cellCentre(kIron).x());
}

TEST_F(HoverTest, NoPopupOverEmptyCellsCaptionsOrHiddenElements)
{
    const TRect hydrogen = window->table()->GetElementRect(kHydrogen);
    const TRect helium = window->table()->GetElementRect(2);
    const QPoint places[] = {
        {(hydrogen.Right + helium.Left) / 2, cellCentre(kHydrogen).y()},  // empty cells of period 1
        {hydrogen.Left / 2, cellCentre(kHydrogen).y()},                   // period caption
        {cellCentre(kHydrogen).x(), hydrogen.Top / 2},                    // group caption band
        cellCentre(kHydrogen),                                             // hidden by the search below
    };
    for (const QPoint& place : places) {
        SCOPED_TRACE(testing::Message() << "at " << place.x() << "," << place.y());
        if (place == cellCentre(kHydrogen))
            window->table()->ApplySearch(QStringLiteral("eisen"));
        window->pbTableMouseEnter();
        moveTo(place);
        for (int i = 0; i < 3; ++i)
            tick();
        EXPECT_FALSE(popup.shown);
        EXPECT_EQ(window->hoverState(), THoverState::Resting) << "the check repeats on every tick";
        EXPECT_EQ(window->hoveredElement(), 0);
    }
}

struct JitterCase {
    int dx;
    int dy;
    bool taken;
};

class JitterTest : public MainWindowFixture, public ::testing::WithParamInterface<JitterCase> {};

TEST_P(JitterTest, SmallMovesChangeNothing)
{
    const JitterCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    tick();
    ASSERT_EQ(window->hoverState(), THoverState::Resting);
    const QPoint start = cellCentre(kIron);
    // Towards the top left, away from the popup, so that a taken move hides it.
    moveTo(start + QPoint(c.dx, c.dy));
    if (c.taken) {
        EXPECT_EQ(window->lastPointer(), start + QPoint(c.dx, c.dy));
        EXPECT_FALSE(popup.shown);
        EXPECT_FALSE(popup.shows.back().show);
        EXPECT_EQ(window->hoverState(), THoverState::Moved);
    } else {
        EXPECT_EQ(window->lastPointer(), start);
        EXPECT_TRUE(popup.shown);
        EXPECT_EQ(window->hoverState(), THoverState::Resting) << "the delay must not restart";
    }
    EXPECT_EQ(window->hoveredElement(), kIron);
}

INSTANTIATE_TEST_SUITE_P(Moves, JitterTest,
                         ::testing::Values(JitterCase{-4, -4, false}, JitterCase{-4, 0, false},
                                           JitterCase{0, -4, false}, JitterCase{4, -4, false},
                                           JitterCase{-5, 0, true}, JitterCase{0, -5, true},
                                           JitterCase{-5, -5, true}, JitterCase{5, -5, true}));

TEST_F(HoverTest, MovesFromTheTimerAndTheSearchBoxPassTheFilter)
{
    moveTo(cellCentre(kIron));
    const QPoint near = cellCentre(kIron) + QPoint(1, 1);
    window->pbTableMouseMove(control<QTimer>("tmrHintTimer"), Qt::NoModifier, near.x(), near.y());
    EXPECT_EQ(window->lastPointer(), near);
    // With the pointer off the table, nothing follows the search box's move.
    pointer.position = toScreen(QPoint(-20, -20));
    window->pbTableMouseMove(control<QLineEdit>("edtSearch"), Qt::NoModifier, 0, 0);
    EXPECT_EQ(window->lastPointer(), QPoint(0, 0));
}

TEST_F(HoverTest, MovingOntoThePopupKeepsItOpen)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    const QPoint onPopup = popup.bounds.center();
    const QPoint inTable = paintBox()->mapFromGlobal(onPopup);
    moveTo(inTable);
    EXPECT_TRUE(popup.shown);
    // The popup lies over the table, so the table reports the pointer leaving it.
    window->pbTableMouseLeave();
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_TRUE(popup.shown);
}

TEST_F(HoverTest, MovingElsewhereOverTheTableHidesThePopup)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    moveTo(cellCentre(kHydrogen));
    EXPECT_FALSE(popup.shown);
    EXPECT_TRUE(popup.shows.back().fade);
    EXPECT_EQ(window->hoveredElement(), kHydrogen);
    // ... and the count starts again, so the popup follows the pointer.
    tick();
    tick();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(popup.loaded.back(), element(kHydrogen));
}

TEST_F(HoverTest, LeavingTheWindowSwitchesTheHighlightOffAndHidesThePopup)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    window->pbTableMouseLeave();
    pointer.position = window->frameGeometry().bottomRight() + QPoint(50, 50);
    tick();
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_FALSE(highlighted(kIron));
    EXPECT_EQ(paintBox()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(popup.shown);
}

TEST_F(HoverTest, LeavingTheWindowOntoThePopupKeepsThePopup)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    // A popup that reaches beyond the window, with the pointer on that part.
    popup.bounds.moveTopLeft(window->frameGeometry().bottomRight() - QPoint(10, 10));
    window->pbTableMouseLeave();
    pointer.position = window->frameGeometry().bottomRight() + QPoint(20, 20);
    ASSERT_TRUE(popup.bounds.contains(pointer.position));
    tick();
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_TRUE(popup.shown);
}

// Wherever the pointer goes off the table, also across the popup and also
// where the window system reported no leaving, the popup goes at the next tick.
TEST_F(HoverTest, ThePopupGoesAtTheNextTickOnceThePointerIsOverNeitherTableNorPopup)
{
    struct Case {
        const char* name;
        bool acrossPopup;
        bool leaveReported;
        std::function<QPoint(const TfrmMain&)> where;
    };
    const auto toolbar = [](const TfrmMain& w) {
        return w.findChild<QWidget*>("pnlToolbar")->mapToGlobal(QPoint(600, 10));
    };
    const auto outside = [](const TfrmMain& w) { return w.frameGeometry().bottomLeft() + QPoint(-50, 50); };
    const Case cases[] = {
        {"toolbar", false, true, toolbar},
        {"toolbar without a leave", false, false, toolbar},
        {"toolbar across the popup", true, true, toolbar},
        {"outside", false, true, outside},
        {"outside across the popup", true, true, outside},
        {"outside without a leave", false, false, outside},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron)) << c.name;
        if (c.acrossPopup) {
            popup.bounds.moveTopLeft(window->frameGeometry().bottomRight() - QPoint(10, 10));
            window->pbTableMouseLeave();
            pointer.position = popup.bounds.center();
            tick();
            ASSERT_TRUE(popup.shown) << c.name << ": on the popup it stays";
        }
        if (c.leaveReported)
            window->pbTableMouseLeave();
        pointer.position = c.where(*window);
        ASSERT_FALSE(popup.bounds.contains(pointer.position)) << c.name;
        tick();
        EXPECT_FALSE(popup.shown) << c.name;
        // Back on the table for the next case.
        window->pbTableMouseEnter();
        moveTo(cellCentre(kHydrogen));
        moveTo(cellCentre(kIron));
    }
}

TEST_F(HoverTest, APopupTheKeyboardAskedForStaysWhereverThePointerIs)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    paintBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(paintBox(), Qt::Key_Space);
    ASSERT_TRUE(popup.shown);
    pointer.position = window->frameGeometry().bottomRight() + QPoint(50, 50);
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_TRUE(popup.shown);
}

TEST_F(HoverTest, LeavingForTheToolbarKeepsTheHighlight)
{
    moveTo(cellCentre(kIron));
    window->pbTableMouseLeave();
    pointer.position = control<QWidget>("pnlToolbar")->mapToGlobal(QPoint(600, 10));
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(window->hoveredElement(), kIron);
    EXPECT_TRUE(highlighted(kIron));
}

TEST_F(HoverTest, TheClickUsesTheLastTakenPosition)
{
    moveTo(cellCentre(kIron));
    // The real click may happen a few pixels away; the jitter filter kept the old position.
    moveTo(cellCentre(kIron) + QPoint(3, 3));
    window->pbTableClick();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].toString(), QStringLiteral("https://de.wikipedia.org/wiki/Eisen"));
}

struct ArticleCase {
    int n;
    const char* encoded;
};

class ElementClickTest : public MainWindowFixture, public ::testing::WithParamInterface<ArticleCase> {};

TEST_P(ElementClickTest, OpensTheArticleInTheDefaultBrowser)
{
    moveTo(cellCentre(GetParam().n));
    window->pbTableClick();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].toEncoded(), QByteArray(GetParam().encoded));
}

INSTANTIATE_TEST_SUITE_P(Titles, ElementClickTest,
                         ::testing::Values(ArticleCase{26, "https://de.wikipedia.org/wiki/Eisen"},
                                           ArticleCase{42, "https://de.wikipedia.org/wiki/Molybd%C3%A4n"},
                                           ArticleCase{22, "https://de.wikipedia.org/wiki/Titan_(Element)"}));

TEST_F(HoverTest, AnElementClickHidesThePopupPlainlyFirst)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    window->pbTableClick();
    EXPECT_FALSE(popup.shown);
    EXPECT_FALSE(popup.shows.back().fade);
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(HoverTest, ClickingAHiddenElementDoesNothing)
{
    window->table()->ApplySearch(QStringLiteral("eisen"));
    moveTo(cellCentre(kHydrogen));
    window->pbTableClick();
    EXPECT_TRUE(shell.opened.empty());
}

struct CaptionClickCase {
    std::uint8_t groupNames;
    std::uint8_t style;
    std::uint8_t expected;
};

class CaptionClickTest : public MainWindowFixture, public ::testing::WithParamInterface<CaptionClickCase> {};

TEST_P(CaptionClickTest, StepsTheGroupCaptionsOnlyWhenSwitchingByClick)
{
    const CaptionClickCase c = GetParam();
    window->settings().GroupNames = c.groupNames;
    window->table()->GroupCaptionStyle = c.style;
    const TRect hydrogen = window->table()->GetElementRect(kHydrogen);
    moveTo(QPoint(cellCentre(kHydrogen).x(), hydrogen.Top - 1));
    window->pbTableClick();
    EXPECT_EQ(window->table()->GroupCaptionStyle, c.expected);
    EXPECT_TRUE(shell.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, CaptionClickTest,
                         ::testing::Values(CaptionClickCase{4, 3, 1}, CaptionClickCase{4, 1, 2},
                                           CaptionClickCase{4, 2, 3}, CaptionClickCase{4, 0, 1},
                                           CaptionClickCase{3, 3, 3}, CaptionClickCase{0, 2, 2},
                                           CaptionClickCase{1, 0, 0}));

TEST_F(HoverTest, ClicksBelowTheCaptionBandLeaveTheStyle)
{
    window->settings().GroupNames = kGroupNamesToggleByClick;
    const TRect hydrogen = window->table()->GetElementRect(kHydrogen);
    const TRect helium = window->table()->GetElementRect(2);
    moveTo(QPoint((hydrogen.Right + helium.Left) / 2, hydrogen.Top + 5));
    window->pbTableClick();
    EXPECT_EQ(window->table()->GroupCaptionStyle, 3);
}

TEST_F(HoverTest, ACycleOfCaptionClicks)
{
    window->settings().GroupNames = kGroupNamesToggleByClick;
    window->table()->GroupCaptionStyle = 0;
    moveTo(QPoint(cellCentre(kHydrogen).x(), 3));
    std::vector<int> styles;
    for (int i = 0; i < 4; ++i) {
        window->pbTableClick();
        styles.push_back(window->table()->GroupCaptionStyle);
    }
    EXPECT_EQ(styles, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(HoverTest, WithoutAPopupTheTrackingStillHighlights)
{
    window->SetHintForm(nullptr);
    window->pbTableMouseEnter();
    moveTo(cellCentre(kIron));
    tick();
    tick();
    tick();
    EXPECT_EQ(window->hoveredElement(), kIron);
    EXPECT_FALSE(popup.shown);
}
}  // namespace

namespace {

TEST_F(HoverTest, EnteringTheTableKeepsTheConfirmedDelay)
{
    auto* timer = control<QTimer>("tmrHintTimer");
    ASSERT_NE(timer, nullptr);
    // Before any confirmation the timer runs fast over the table.
    window->pbTableMouseLeave();
    EXPECT_EQ(timer->interval(), 500);
    window->pbTableMouseEnter();
    EXPECT_EQ(timer->interval(), 150);

    window->settings().HintFormDelay = 600;
    window->ApplySettings();
    EXPECT_EQ(timer->interval(), 600);
    for (int round = 0; round < 2; ++round) {
        window->pbTableMouseLeave();
        EXPECT_EQ(timer->interval(), 500) << round;
        window->pbTableMouseEnter();
        EXPECT_EQ(timer->interval(), 600) << round;
    }
}

}  // namespace
