#include "gui/app/TableKeyboard.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class RecordingHost final : public TableKeyboardHost {
public:
    TPerodicTable* KeyboardTable() const override { return table; }
    void KeyboardUsed() override { ++keyboardUses; }
    void OpenElementArticle(int n) override { opened.push_back(n); }
    void ShowDetailsBeside(int n, const QPoint& screenPoint) override
    {
        shownFor = n;
        shownAt = screenPoint;
    }
    bool DetailsShownFor(int n) const override { return shownFor == n; }
    bool HideDetails() override
    {
        const bool was = shownFor != 0;
        shownFor = 0;
        return was;
    }
    void ActivateDetails(TDetailsAction action) override { actions.push_back(action); }
    void StartSearchWith(const QString& text) override { typed += text; }

    TPerodicTable* table = nullptr;
    int keyboardUses = 0;
    std::vector<int> opened;
    int shownFor = 0;
    QPoint shownAt;
    std::vector<TDetailsAction> actions;
    QString typed;
};

class TableKeyboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(&canvas, clBtnFace, loBuiltIn);
        table->SetSize(926, 544);
        host.table = table.get();
        window.resize(926, 600);
        other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(0, 0, 10, 10);
        paintBox = new QWidget(&window);
        paintBox->setGeometry(0, 56, 926, 544);
        keyboard = new TTableKeyboard(paintBox, host);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
    }

    void focusTable()
    {
        paintBox->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(paintBox->hasFocus());
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(paintBox, key, modifiers);
    }
    bool framed(int n) const { return table->GetElement(n)->Graphics()->Flags() & gfFocused; }

    RecordingCanvas canvas;
    std::unique_ptr<TPerodicTable> table;
    RecordingHost host;
    QWidget window;
    QWidget* other = nullptr;
    QWidget* paintBox = nullptr;
    TTableKeyboard* keyboard = nullptr;
};

TEST_F(TableKeyboardTest, FirstFocusFramesHydrogenAndLaterTheElementLastFocused)
{
    EXPECT_EQ(paintBox->focusPolicy(), Qt::StrongFocus);
    ASSERT_NO_FATAL_FAILURE(focusTable());
    EXPECT_EQ(keyboard->FocusedElement(), 1);
    EXPECT_TRUE(framed(1));

    press(Qt::Key_Right);
    EXPECT_EQ(keyboard->FocusedElement(), 2);
    EXPECT_FALSE(framed(1));
    EXPECT_TRUE(framed(2));

    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(framed(2)) << "the frame goes with the focus";
    ASSERT_NO_FATAL_FAILURE(focusTable());
    EXPECT_EQ(keyboard->FocusedElement(), 2);
    EXPECT_TRUE(framed(2));
}

// The frame serves the keyboard: a click gives the table the focus but no
// frame, a key then shows it, a later click hides it until the next key.
TEST_F(TableKeyboardTest, TheFrameShowsForTheKeyboardOnly)
{
    const TRect iron = table->GetElementRect(26);
    const QPoint onIron((iron.Left + iron.Right) / 2, (iron.Top + iron.Bottom) / 2);
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, onIron);
    QCoreApplication::processEvents();
    ASSERT_TRUE(paintBox->hasFocus());
    EXPECT_FALSE(framed(1)) << "a click brings no frame";

    press(Qt::Key_Right);
    EXPECT_EQ(keyboard->FocusedElement(), 2);
    EXPECT_TRUE(framed(2)) << "a key shows it";

    QTest::mouseClick(paintBox, Qt::LeftButton, {}, onIron);
    QCoreApplication::processEvents();
    EXPECT_FALSE(framed(2)) << "a later click hides it";
    other->setFocus();
    window.activateWindow();
    QCoreApplication::processEvents();
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, onIron);
    QCoreApplication::processEvents();
    EXPECT_FALSE(framed(2));
    press(Qt::Key_Shift);
    EXPECT_FALSE(framed(2)) << "a modifier alone is no key for the table";
    press(Qt::Key_Escape);
    EXPECT_TRUE(framed(2)) << "until the next key";

    QTest::mouseClick(paintBox, Qt::LeftButton, {}, onIron);
    other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(focusTable());
    EXPECT_TRUE(framed(2)) << "Tab into the table shows it";
}

TEST_F(TableKeyboardTest, FirstFocusSkipsAHiddenHydrogen)
{
    table->ApplySearch(QStringLiteral("Edelgase"));
    ASSERT_NO_FATAL_FAILURE(focusTable());
    EXPECT_EQ(keyboard->FocusedElement(), 2);
}

TEST_F(TableKeyboardTest, ArrowKeysWalkFromHydrogenToIronAndEnterOpensItsArticle)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(keyboard->FocusedElement(), 19);
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Right);
    EXPECT_EQ(keyboard->FocusedElement(), 26);
    press(Qt::Key_Return);
    EXPECT_EQ(host.opened, std::vector<int>{26});
    press(Qt::Key_Enter);
    EXPECT_EQ(host.opened, (std::vector<int>{26, 26}));
}

struct KeyCase {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TableKeys : public TableKeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TableKeys, MoveTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    keyboard->MoveFocusTo(GetParam().from);
    press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(keyboard->FocusedElement(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, TableKeys,
                         ::testing::Values(KeyCase{"Left", 26, Qt::Key_Left, Qt::NoModifier, 25},
                                           KeyCase{"UpHasNothingAboveIron", 26, Qt::Key_Up, Qt::NoModifier, 26},
                                           KeyCase{"Up", 44, Qt::Key_Up, Qt::NoModifier, 26},
                                           KeyCase{"Home", 26, Qt::Key_Home, Qt::NoModifier, 19},
                                           KeyCase{"End", 26, Qt::Key_End, Qt::NoModifier, 36},
                                           KeyCase{"CtrlHome", 26, Qt::Key_Home, Qt::ControlModifier, 1},
                                           KeyCase{"CtrlEnd", 26, Qt::Key_End, Qt::ControlModifier, 118},
                                           KeyCase{"PageUp", 55, Qt::Key_PageUp, Qt::NoModifier, 1},
                                           KeyCase{"PageDown", 26, Qt::Key_PageDown, Qt::NoModifier, 94},
                                           KeyCase{"DownIntoTheLanthanides", 105, Qt::Key_Down, Qt::NoModifier, 59}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(TableKeyboardTest, SpaceAndTheMenuKeyShowTheDetailsBesideTheCellsCornerAndEscapeHidesThem)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    keyboard->MoveFocusTo(26);
    press(Qt::Key_Space);
    const TRect cell = table->GetElementRect(26);
    EXPECT_EQ(host.shownFor, 26);
    EXPECT_EQ(host.shownAt, paintBox->mapToGlobal(QPoint(cell.Right, cell.Bottom)));

    press(Qt::Key_Escape);
    EXPECT_EQ(host.shownFor, 0);

    press(Qt::Key_Menu);
    EXPECT_EQ(host.shownFor, 26);
}

TEST_F(TableKeyboardTest, AltKeysActOnThePopupOfTheFocusedElementOnly)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    keyboard->MoveFocusTo(26);
    press(Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(host.actions.empty()) << "no popup shows";

    press(Qt::Key_Space);
    press(Qt::Key_D, Qt::AltModifier);
    press(Qt::Key_V, Qt::AltModifier);
    press(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(host.actions,
              (std::vector<TDetailsAction>{TDetailsAction::Article, TDetailsAction::Video, TDetailsAction::Pictures}));
}

TEST_F(TableKeyboardTest, EveryOtherKeyEndsAPopupThePointerBroughtUp)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    press(Qt::Key_Right);
    EXPECT_EQ(host.keyboardUses, 1);
    press(Qt::Key_Space);
    const int uses = host.keyboardUses;
    press(Qt::Key_D, Qt::AltModifier);
    press(Qt::Key_Escape);
    EXPECT_EQ(host.keyboardUses, uses) << "keys for the keyboard's own popup keep it";
}

TEST_F(TableKeyboardTest, PrintableCharactersGoOnInTheSearchBox)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    QTest::keyClicks(paintBox, QStringLiteral("Fe"));
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, u"ö"_qs);
    QCoreApplication::sendEvent(paintBox, &umlaut);
    EXPECT_EQ(host.typed, u"Feö"_qs);
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(host.typed.size(), 3) << "shortcuts are not typing";
}

TEST_F(TableKeyboardTest, EnterOnAnElementTheSearchHidOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(focusTable());
    keyboard->MoveFocusTo(26);
    table->ApplySearch(QStringLiteral("Cobalt"));
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(host.shownFor, 0);
    press(Qt::Key_Right);
    EXPECT_EQ(keyboard->FocusedElement(), 27) << "moves on to the next element shown";
}

} // namespace
