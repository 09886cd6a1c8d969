// The main window driving the real details popup window.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/HiddenWindows.h"
#include "gui/app/PaintBox.h"
#include "gui/app/WidgetDetailsPopup.h"
#include "gui/views/BrowserWindow.h"
#include "gui/views/HintForm.h"

#include <QApplication>

#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QtTest/QTest>

namespace {
constexpr int kIron = 26;

class HintFormPopupTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        // The window system's own fading, which on the offscreen platform shows and hides plainly.
        setWindowFader(nullptr);
        window->SetHintForm(&adapter);
        ASSERT_NO_FATAL_FAILURE(activate());
    }
    void TearDown() override
    {
        window->SetHintForm(nullptr);
        MainWindowFixture::TearDown();
    }

    void restOn(int n)
    {
        window->pbTableMouseEnter();
        moveTo(cellCentre(n));
        tick();
        tick();
    }

    TfrmHintForm form;
    TWidgetDetailsPopup adapter{&form, [this](TChemicalElement* e) { form.LoadElement(e); }};
};

TEST_F(HintFormPopupTest, RestingOnAnElementShowsItsPopupBesideThePointer)
{
    QWidget* focused = QApplication::focusWidget();
    // Room enough below the pointer for the whole popup.
    workArea.area = QRect(0, 0, 1280, 1024);
    window->pbTableMouseEnter();
    moveTo(cellCentre(kIron));
    tick();
    EXPECT_FALSE(form.isVisible());
    tick();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.Element(), element(kIron));
    EXPECT_EQ(form.frameGeometry().topLeft(), pointer.position + QPoint(2, 2));
    // The popup never takes the keyboard.
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_EQ(QApplication::focusWidget(), focused);
}

TEST_F(HintFormPopupTest, NearTheWorkAreasCornerThePopupOpensAboveAndLeft)
{
    workArea.area = QRect(0, 0, window->frameGeometry().right() - 100, window->frameGeometry().bottom() - 100);
    const QPoint bottomRight = cellCentre(103);
    window->pbTableMouseEnter();
    moveTo(bottomRight);
    tick();
    tick();
    ASSERT_TRUE(form.isVisible());
    const QRect bounds = form.frameGeometry();
    // Left of the pointer and above it as far as the work area lets it: the
    // pointer lies beyond the area's corner, and the popup stays inside it.
    const QRect area = workArea.area;
    EXPECT_EQ(bounds.left(), std::min(pointer.position.x() - bounds.width() - 2, area.right() + 1 - bounds.width()));
    EXPECT_EQ(bounds.top(),
              std::max(0, std::min(pointer.position.y() - bounds.height() - 2, area.bottom() + 1 - bounds.height())));
    EXPECT_TRUE(area.contains(bounds));
}

TEST_F(HintFormPopupTest, MovingAwayHidesItAndAClickHidesItAtOnce)
{
    restOn(kIron);
    ASSERT_TRUE(form.isVisible());
    moveTo(cellCentre(1));
    EXPECT_FALSE(form.isVisible());

    restOn(kIron);
    ASSERT_TRUE(form.isVisible());
    window->pbTableClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(shell.opened.size(), 1u);
}

}  // namespace

namespace {

TEST_F(MainWindowFixture, TheHiddenWindowsTieThemselvesToTheMainWindowAndLetGo)
{
    setWindowFader(nullptr);
    auto hidden = std::make_unique<THiddenWindows>(*window);
    EXPECT_EQ(window->HintForm(), hidden->hintPopup());
    EXPECT_FALSE(hidden->hintForm()->isVisible());
    EXPECT_FALSE(hidden->imageBrowser()->isVisible());
    EXPECT_FALSE(hidden->settingsDialog()->isVisible());
    EXPECT_FALSE(hidden->browserWindow()->isVisible());
    window->pbTableMouseEnter();
    moveTo(cellCentre(kIron));
    tick();
    tick();
    EXPECT_TRUE(hidden->hintForm()->isVisible());
    EXPECT_EQ(hidden->hintForm()->Element(), element(kIron));

    hidden.reset();
    EXPECT_EQ(window->HintForm(), nullptr);
    // The main window goes on without them.
    moveTo(cellCentre(1));
    tick();
    tick();
    window->pbTableClick();
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(MainWindowFixture, TheHiddenWindowsFollowTheLinkSettings)
{
    window->settings().BlockInternet = true;
    window->settings().BrowserLinkOptions = 3;
    auto hidden = std::make_unique<THiddenWindows>(*window);
    EXPECT_TRUE(hidden->browserWindow()->InternetBlocked()) << "settings applied before the windows existed";
    EXPECT_EQ(hidden->browserWindow()->BrowserLinkOption(), TBrowserLinkOption::CopyToClipboard);

    window->settings().BlockInternet = false;
    window->settings().BrowserLinkOptions = 0;
    window->settings().InternalLinkOptions = 4;
    window->ApplySettings();
    EXPECT_FALSE(hidden->browserWindow()->InternetBlocked());
    EXPECT_EQ(hidden->browserWindow()->BrowserLinkOption(), TBrowserLinkOption::NotChosen);
    EXPECT_FALSE(hidden->hintForm()->findChild<QLabel*>(QStringLiteral("lblVideo"))->isEnabled());
    window->settings().InternalLinkOptions = 0;
    window->ApplySettings();
    EXPECT_TRUE(hidden->hintForm()->findChild<QLabel*>(QStringLiteral("lblVideo"))->isEnabled());
}

// Every hidden window has one owner, so none is freed twice or used after
// it went, whichever goes first.
TEST_F(MainWindowFixture, TheHiddenWindowsSurviveTheSettingsDialogClosingItself)
{
    auto hidden = std::make_unique<THiddenWindows>(*window);
    hidden->settingsDialog()->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(hidden->settingsDialog(), nullptr);
    hidden.reset();
    EXPECT_EQ(window->HintForm(), nullptr);
}

TEST_F(MainWindowFixture, TheHiddenWindowsSurviveTheMainWindowGoingFirst)
{
    auto hidden = std::make_unique<THiddenWindows>(*window);
    window.reset();
    EXPECT_EQ(hidden->imageBrowser(), nullptr);
    EXPECT_EQ(hidden->browserWindow(), nullptr);
    ASSERT_NE(hidden->hintForm(), nullptr);
    hidden.reset();
}

}  // namespace
