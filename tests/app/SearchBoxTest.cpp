// The search box: placeholder, focus, typing, Escape and the clear button.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/ImageButton.h"
#include "gui/app/PaintBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QtTest/QTest>

namespace {
const QString kPlaceholder = QStringLiteral("Suchtext eingeben");
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kBlack(0, 0, 0);
constexpr int kIron = 26;

class SearchBoxTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    QLineEdit* box() const { return control<QLineEdit>("edtSearch"); }
    QColor textColour() const { return box()->palette().color(QPalette::Text); }
    void focusBox()
    {
        box()->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box()->hasFocus());
    }
};

TEST_F(SearchBoxTest, StartsWithTheGreyPlaceholderAndWithoutTheFocus)
{
    EXPECT_EQ(box()->text(), kPlaceholder);
    EXPECT_EQ(textColour(), kGrey);
    EXPECT_FALSE(box()->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>("chbFullName"));
    EXPECT_EQ(visibleCount(), 118);
}

TEST_F(SearchBoxTest, TheTabOrderIsFullNameAtomicMassSearch)
{
    ASSERT_EQ(QApplication::focusWidget(), control<QCheckBox>("chbFullName"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>("chbAtomicMass"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("edtSearch"));
    EXPECT_EQ(box()->text(), QString());
}

TEST_F(SearchBoxTest, FocusClearsThePlaceholderAndTurnsTheTextBlack)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(textColour(), kBlack);
    EXPECT_EQ(visibleCount(), 118);
}

TEST_F(SearchBoxTest, TypingNarrowsTheTableAtEveryKeystroke)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("ei"));
    const int afterTwo = visibleCount();
    EXPECT_GT(afterTwo, 1);
    QTest::keyClicks(box(), QStringLiteral("sen"));
    EXPECT_EQ(visibleCount(), 1);
    EXPECT_TRUE(element(kIron)->Graphics()->Visible());
    EXPECT_FALSE(window->table()->RowHasVisible(8)) << "the lanthanides' marker and legend go";
}

TEST_F(SearchBoxTest, EscapeClearsTheSearchAndKeepsTheFocusForTheNextSearch)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("eisen"));
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(textColour(), kBlack);
    EXPECT_EQ(QApplication::focusWidget(), box());
    EXPECT_EQ(visibleCount(), 118);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kupfer"));
    EXPECT_EQ(box()->text(), QStringLiteral("kupfer"));
    EXPECT_EQ(visibleCount(), 1);
}

TEST_F(SearchBoxTest, EscapeIsSwallowed)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    EXPECT_TRUE(window->edtSearchKeyPress(Qt::Key_Escape));
    EXPECT_FALSE(window->edtSearchKeyPress(Qt::Key_A));
}

TEST_F(SearchBoxTest, LeavingWithTextKeepsTheFilterInGrey)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("eisen"));
    control<QCheckBox>("chbAtomicMass")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box()->text(), QStringLiteral("eisen"));
    EXPECT_EQ(textColour(), kGrey);
    EXPECT_EQ(visibleCount(), 1);
    // Coming back keeps the text and turns it black.
    ASSERT_NO_FATAL_FAILURE(focusBox());
    EXPECT_EQ(box()->text(), QStringLiteral("eisen"));
    EXPECT_EQ(textColour(), kBlack);
}

TEST_F(SearchBoxTest, LeavingWithBlanksOnlyPutsThePlaceholderBack)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("   "));
    EXPECT_EQ(visibleCount(), 118) << "blanks match everything";
    control<QCheckBox>("chbAtomicMass")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box()->text(), kPlaceholder);
}

TEST_F(SearchBoxTest, TheClearButtonWithoutTheFocusLeavesTheBoxDirectly)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("eisen"));
    control<QCheckBox>("chbAtomicMass")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(visibleCount(), 1);
    window->imgCancelSearchClick();
    EXPECT_EQ(box()->text(), kPlaceholder);
    EXPECT_EQ(textColour(), kGrey);
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>("chbAtomicMass"));
    EXPECT_EQ(visibleCount(), 118);
}

TEST_F(SearchBoxTest, TheClearButtonWithTheFocusMovesItToFullName)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("gold"));
    window->imgCancelSearchClick();
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>("chbFullName"));
    EXPECT_EQ(box()->text(), kPlaceholder);
}

TEST_F(SearchBoxTest, AContextMenuDoesNotCountAsLeaving)
{
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(box(), &out);
    EXPECT_EQ(box()->text(), QString());
    EXPECT_EQ(textColour(), kBlack);
}

TEST_F(SearchBoxTest, AChangeThatHidesTheHighlightedElementResetsTheHover)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    pointer.moves.clear();
    const QPoint resting = pointer.position;
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("gold"));
    EXPECT_FALSE(highlighted(kIron));
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_FALSE(popup.shown);
    EXPECT_EQ(window->lastPointer(), QPoint(0, 0));
    // Every change that takes the highlight away nudges the pointer: one pixel and back.
    ASSERT_FALSE(pointer.moves.empty());
    ASSERT_EQ(pointer.moves.size() % 2, 0u);
    for (std::size_t i = 0; i < pointer.moves.size(); i += 2) {
        EXPECT_EQ(pointer.moves[i], resting - QPoint(1, 0));
        EXPECT_EQ(pointer.moves[i + 1], resting);
    }
    // The next real move highlights only what is visible: iron is hidden now.
    moveTo(cellCentre(kIron));
    EXPECT_EQ(window->hoveredElement(), 0);
    moveTo(cellCentre(79));
    EXPECT_EQ(window->hoveredElement(), 79);
}

TEST_F(SearchBoxTest, WhereThePointerCannotBeMovedItIsLeftAlone)
{
    pointer.warps = false;
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    pointer.moves.clear();
    ASSERT_NO_FATAL_FAILURE(focusBox());
    QTest::keyClicks(box(), QStringLiteral("gold"));
    EXPECT_FALSE(highlighted(kIron));
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_TRUE(pointer.moves.empty());
}

TEST_F(SearchBoxTest, APopupOverTheTablesCornerSurvivesAChangeWhileThePointerIsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
    popup.bounds.moveTopLeft(paintBox()->mapToGlobal(QPoint(-5, -5)));
    pointer.position = popup.bounds.center();
    window->edtSearchChange();
    EXPECT_TRUE(popup.shown);
    EXPECT_EQ(window->hoveredElement(), 0) << "nothing beneath the popup is highlighted";
}

// Some window systems report no move for the nudge; the highlight comes back
// at once all the same, also while a popup covers the table's corner, which
// keeps the hover timer from bringing it back.
TEST_F(SearchBoxTest, AChangeBeneathARestingPointerBringsTheHighlightBackAtOnce)
{
    for (const bool popupOverTheCorner : {false, true}) {
        SCOPED_TRACE(popupOverTheCorner ? "popup over the corner" : "popup beside the pointer");
        ASSERT_NO_FATAL_FAILURE(hoverUntilShown(kIron));
        if (popupOverTheCorner)
            popup.bounds.moveTopLeft(paintBox()->mapToGlobal(QPoint(-5, -5)));
        box()->setText(popupOverTheCorner ? QStringLiteral("eisen") : QStringLiteral("metall"));
        EXPECT_EQ(window->hoveredElement(), kIron);
        EXPECT_TRUE(highlighted(kIron));
        EXPECT_EQ(window->lastPointer(), cellCentre(kIron));
        // The pointer is not on the popup, so the move takes it away as any move would.
        EXPECT_FALSE(popup.shown);
        box()->setText(QString());
    }
}

}  // namespace
