#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/PaintBox.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {

class MainWindowKeyboard : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    QString focused() const
    {
        const QWidget* widget = QApplication::focusWidget();
        return widget ? widget->objectName() : QString();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    bool framed(int n) const { return element(n)->Graphics()->Flags() & gfFocused; }
    QLineEdit* search() const { return control<QLineEdit>("edtSearch"); }
};

TEST_F(MainWindowKeyboard, TabRunsFromTheSearchBoxThroughTheToolbarIntoTheTableAndBack)
{
    search()->setFocus(Qt::TabFocusReason);
    const QStringList forward = {"imgCancelSearch", "imgSettings", "btnDataSheet", "btnPrint", "btnSavePicture",
                                 "lblWikipediaLink", "cobColorBy", "pbTable"};
    for (const QString& name : forward) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), name);
    }
    EXPECT_TRUE(framed(1)) << "the table shows its focus on hydrogen";
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), u"chbFullName"_qs);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), u"pbTable"_qs);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), u"cobColorBy"_qs);
    EXPECT_FALSE(framed(1)) << "the frame goes with the focus";
    press(Qt::Key_Backtab);
    EXPECT_EQ(focused(), u"lblWikipediaLink"_qs);
}

TEST_F(MainWindowKeyboard, ToolbarButtonsAndTheLinkActOnSpaceAndEnter)
{
    search()->setFocus();
    QTest::keyClicks(search(), QStringLiteral("Eisen"));
    ASSERT_EQ(visibleCount(), 1);
    control<QWidget>("imgCancelSearch")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(visibleCount(), 118) << "the search is cleared";

    control<QWidget>("lblWikipediaLink")->setFocus(Qt::TabFocusReason);
    shell.opened.clear();
    press(Qt::Key_Return);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].path(), u"/wiki/Periodensystem"_qs);
}

TEST_F(MainWindowKeyboard, ArrowsWalkToIronAndEnterOpensItsArticle)
{
    paintBox()->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Down);
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Right);
    EXPECT_TRUE(framed(26));
    shell.opened.clear();
    press(Qt::Key_Return);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].path(), u"/wiki/Eisen"_qs);
}

TEST_F(MainWindowKeyboard, SpaceShowsThePopupBesideTheCellAndEscapeHidesIt)
{
    paintBox()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    ASSERT_TRUE(popup.shown);
    ASSERT_FALSE(popup.loaded.empty());
    EXPECT_EQ(popup.loaded.back(), element(3));
    const TRect cell = window->table()->GetElementRect(3);
    EXPECT_EQ(popup.bounds.topLeft(), toScreen(QPoint(cell.Right, cell.Bottom)) + QPoint(2, 2));
    press(Qt::Key_Escape);
    EXPECT_FALSE(popup.shown);
}

TEST_F(MainWindowKeyboard, AKeyEndsTheHoverPopupUntilThePointerMovesAgain)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(26));
    paintBox()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    EXPECT_FALSE(popup.shown);
    for (int i = 0; i < 4; ++i)
        tick();
    EXPECT_FALSE(popup.shown) << "the timer does not bring it back";
    moveTo(cellCentre(27));
    tick();
    tick();
    EXPECT_TRUE(popup.shown);
}

TEST_F(MainWindowKeyboard, TypingInTheTableGoesOnInTheSearchBox)
{
    paintBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(paintBox(), QStringLiteral("Ei"));
    EXPECT_EQ(focused(), u"edtSearch"_qs);
    EXPECT_EQ(search()->text(), u"Ei"_qs);
}

TEST_F(MainWindowKeyboard, CtrlFAndF3GiveTheSearchBoxTheFocus)
{
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_F, Qt::ControlModifier}, std::pair{Qt::Key_F3, Qt::NoModifier}}) {
        paintBox()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focused(), u"pbTable"_qs);
        press(key, modifiers);
        EXPECT_EQ(focused(), u"edtSearch"_qs) << key;
    }
}

TEST_F(MainWindowKeyboard, SearchBoxTellsTheNumberOfMatches)
{
    search()->setFocus();
    QTest::keyClicks(search(), QStringLiteral("Edelgase"));
    ASSERT_GT(visibleCount(), 0);
    EXPECT_EQ(search()->toolTip(), QStringLiteral("%1 Treffer").arg(visibleCount()));
    search()->setText(QStringLiteral("xyz"));
    EXPECT_EQ(visibleCount(), 0);
    EXPECT_TRUE(search()->toolTip().isEmpty());
}

TEST_F(MainWindowKeyboard, ScreenReadersSeeTheToolbarsButtonsByName)
{
    for (const auto& [name, text] : {std::pair{"imgCancelSearch", u"Suche löschen"_qs},
                                     std::pair{"imgSettings", u"Einstellungen"_qs}}) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(control<QWidget>(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(QAccessible::Name), text);
    }
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(paintBox());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->childCount(), 118);
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 size the cell texts at once, from the
// table as from the search box; the settings' own size comes back with Ctrl+0.
TEST_F(MainWindowKeyboard, CtrlPlusMinusAndZeroSizeTheCellTexts)
{
    const auto largest = [this] { return window->table()->CellStyle().LargestFontSize(); };
    const auto drawn = [this] {
        paintBox()->repaint();
        return paintBox()->canvas().image().copy();
    };
    const QImage standard = drawn();
    paintBox()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(largest(), 9);
    EXPECT_NE(drawn(), standard) << "the table is drawn again at once";
    search()->setFocus();
    const QString typed = search()->text();
    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(largest(), 10);
    EXPECT_EQ(search()->text(), typed) << "the keys type nothing";
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(largest(), 7);
    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(largest(), 8);
    EXPECT_EQ(drawn(), standard);
}

} // namespace
