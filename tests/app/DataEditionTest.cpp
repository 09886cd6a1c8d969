// The main window switching between the two editions of the element data.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/HiddenWindows.h"
#include "gui/app/PaintBox.h"
#include "gui/views/HintForm.h"
#include "gui/widgets/WindowFader.h"

#include <QLineEdit>

namespace {

class DataEditionTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        activate();
    }
    void search(const QString& text)
    {
        control<QLineEdit>("edtSearch")->setFocus(Qt::MouseFocusReason);
        control<QLineEdit>("edtSearch")->setText(text);
    }
};

}  // namespace

TEST_F(DataEditionTest, SwitchingKeepsTheWindowAndTheSearchAndUsesTheNewNames)
{
    const QRect geometry = window->geometry();
    search(QStringLiteral("Oganesson"));
    EXPECT_EQ(visibleCount(), 0);

    window->ShowDataEdition(TDataEdition::Current);
    EXPECT_EQ(window->table()->Edition(), TDataEdition::Current);
    EXPECT_EQ(control<QLineEdit>("edtSearch")->text(), "Oganesson");
    EXPECT_EQ(visibleCount(), 1);
    EXPECT_EQ(element(118)->Data().Symbol, "Og");
    EXPECT_EQ(window->geometry(), geometry);

    window->OpenElementLink(118);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].path(), "/wiki/Oganesson");

    window->ShowDataEdition(TDataEdition::Standard);
    EXPECT_EQ(element(118)->Data().Symbol, "Uuo");
    EXPECT_EQ(visibleCount(), 0);
    window->OpenElementLink(118);
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened[1].path(), "/wiki/Ununoctium");
}

TEST_F(DataEditionTest, ThePopupOfTheOldDataIsHidden)
{
    hoverUntilShown(118);
    ASSERT_TRUE(popup.IsShown());
    window->ShowDataEdition(TDataEdition::Current);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_TRUE(highlighted(118));
}

TEST_F(DataEditionTest, ThePopupsArticleLinkFollowsTheEdition)
{
    setWindowFader(nullptr);
    window->settings().InternalLinkOptions = storedValue(TInternalLinkOption::AllDefaultBrowser);
    auto hidden = std::make_unique<THiddenWindows>(*window);
    window->ShowDataEdition(TDataEdition::Current);
    window->pbTableMouseEnter();
    moveTo(cellCentre(118));
    tick();
    tick();
    ASSERT_TRUE(hidden->hintForm()->isVisible());
    hidden->hintForm()->lblDetailsWikipediaClick();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0].path(), "/wiki/Oganesson");
}
