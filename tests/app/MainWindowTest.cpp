// The main window's controls, layout, toolbar and start-up.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Resources.h"
#include "core/platform/WorkArea.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/ImageButton.h"
#include "gui/app/PaintBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <optional>
#include <ostream>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // Resizes the shown window and waits until the window system has done it.
    void resizeTo(int width, int height)
    {
        window->resize(width, height);
        const bool done = QTest::qWaitFor([&] { return window->size() == QSize(width, height); }, 2000);
        ASSERT_TRUE(done) << width << " x " << height;
    }
};

TEST_F(MainWindowTest, TheWindowAsDesigned)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("frmMain"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabulon 1.0"));
    EXPECT_EQ(window->size(), QSize(934, 570));
    EXPECT_EQ(window->minimumSize(), QSize(500, 280));
    EXPECT_EQ(window->font().pointSize(), 8);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(240, 240, 240));
    EXPECT_FALSE(control<QTimer>("tmrHintTimer")->isSingleShot());
    EXPECT_TRUE(control<QTimer>("tmrHintTimer")->isActive());
    EXPECT_EQ(control<QTimer>("tmrHintTimer")->interval(), 150);
    EXPECT_EQ(window->table()->Count(), 118);
    EXPECT_EQ(window->table()->GroupCaptionStyle, 3);
    EXPECT_EQ(window->table()->Width(), 926);
    EXPECT_EQ(window->table()->Height(), 544);
    EXPECT_EQ(window->hoveredElement(), 0);
    EXPECT_EQ(window->settings().GroupNames, 0);
    EXPECT_EQ(window->settings().HintFormWidth, 220);
    EXPECT_EQ(window->settings().HintFormColor, 0xFFFFEAu);
    EXPECT_EQ(window->settings().AutoUpdateOptions, 4);
}

// How a control that shows text may differ from its design rectangle.
enum class TextGrowth {
    None,
    // The text may need more than the design's width: the control then grows
    // to the right (anchored left) or to the left (anchored right).
    Rightwards,
    Leftwards,
};

struct PlaceCase {
    const char* name;
    QRect geometry;  // a width or height of 0 is not checked: the control sizes itself to its text
    TextGrowth growth = TextGrowth::None;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ControlPlaceTest : public MainWindowFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ControlPlaceTest, EveryControlAtItsPlace)
{
    const PlaceCase c = GetParam();
    const auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr) << c.name;
    const QRect g = control->geometry();
    if (c.growth == TextGrowth::Leftwards)
        EXPECT_EQ(g.right(), c.geometry.right()) << c.name;
    else
        EXPECT_EQ(g.left(), c.geometry.left()) << c.name;
    EXPECT_EQ(g.top(), c.geometry.top()) << c.name;
    if (c.geometry.width() > 0) {
        if (c.growth == TextGrowth::None)
            EXPECT_EQ(g.width(), c.geometry.width()) << c.name;
        else
            EXPECT_GE(g.width(), c.geometry.width()) << c.name;
    }
    if (c.geometry.height() > 0) {
        EXPECT_EQ(g.height(), c.geometry.height()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Design, ControlPlaceTest,
    ::testing::Values(PlaceCase{"pbTable", {0, 25, 926, 544}}, PlaceCase{"pnlToolbar", {0, 0, 934, 25}},
                      PlaceCase{"imgToolbar", {0, 0, 934, 25}}, PlaceCase{"Label1", {8, 6, 0, 0}},
                      PlaceCase{"edtSearch", {93, 3, 132, 21}}, PlaceCase{"imgCancelSearch", {225, 3, 21, 21}},
                      PlaceCase{"chbFullName", {252, 6, 13, 14}}, PlaceCase{"lblFullName", {264, 6, 0, 0}},
                      PlaceCase{"chbAtomicMass", {332, 6, 13, 14}},
                      PlaceCase{"lblAtomicMass", {344, 6, 61, 0}, TextGrowth::Rightwards},
                      PlaceCase{"imgSettings", {411, 3, 21, 21}}, PlaceCase{"lblDataSource", {728, 6, 0, 0}},
                      PlaceCase{"lblWikipediaLink", {795, 6, 131, 0}, TextGrowth::Leftwards}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheToolbarTexts)
{
    EXPECT_EQ(control<QLabel>("Label1")->text(), QStringLiteral("Element suchen:"));
    EXPECT_EQ(control<QLineEdit>("edtSearch")->text(), QStringLiteral("Suchtext eingeben"));
    EXPECT_EQ(control<QLabel>("lblFullName")->text(), QStringLiteral("  Voller Name"));
    EXPECT_EQ(control<QLabel>("lblAtomicMass")->text(), QStringLiteral("  Atommasse"));
    EXPECT_EQ(control<QLabel>("lblDataSource")->text(), QStringLiteral("Datenquelle:"));
    EXPECT_EQ(control<QLabel>("lblWikipediaLink")->text(), QStringLiteral("Wikipedia - Periodensystem"));
    EXPECT_TRUE(control<QLabel>("lblFullName")->isEnabled());
    EXPECT_TRUE(control<QLabel>("lblAtomicMass")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>("chbFullName")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chbAtomicMass")->isChecked());
    EXPECT_TRUE(control<QLabel>("lblWikipediaLink")->font().underline());
    EXPECT_EQ(control<QLabel>("lblWikipediaLink")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(control<QLabel>("lblWikipediaLink")->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowTest, TheToolbarGradientRunsFrom94To239)
{
    const QImage gradient = control<QLabel>("imgToolbar")->pixmap().toImage();
    ASSERT_EQ(gradient.size(), QSize(1, 25));
    EXPECT_EQ(gradient.pixelColor(0, 0), QColor(94, 94, 94));
    EXPECT_EQ(gradient.pixelColor(0, 24), QColor(239, 239, 239));
    for (int y = 1; y < 25; ++y)
        EXPECT_GT(qGray(gradient.pixel(0, y)), qGray(gradient.pixel(0, y - 1))) << y;
    EXPECT_TRUE(control<QLabel>("imgToolbar")->hasScaledContents());
}

TEST_F(MainWindowTest, TheControlsFollowTheirAnchors)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(resizeTo(1200, 700));
    EXPECT_EQ(paintBox()->geometry(), QRect(0, 25, 1192, 674));
    EXPECT_EQ(window->table()->Width(), 1192);
    EXPECT_EQ(window->table()->Height(), 674);
    EXPECT_EQ(paintBox()->canvas().image().size(), QSize(1192, 674));
    EXPECT_EQ(control<QWidget>("pnlToolbar")->geometry(), QRect(0, 0, 1200, 25));
    EXPECT_EQ(control<QLabel>("imgToolbar")->geometry(), QRect(0, 0, 1200, 25));
    EXPECT_EQ(control<QLabel>("lblDataSource")->x(), 1200 - 206);
    EXPECT_EQ(control<QLabel>("lblWikipediaLink")->geometry().right() + 1, 1200 - 8);
    EXPECT_EQ(control<QLineEdit>("edtSearch")->geometry(), QRect(93, 3, 132, 21));
    EXPECT_EQ(control<QCheckBox>("chbFullName")->geometry(), QRect(252, 6, 13, 14));

    ASSERT_NO_FATAL_FAILURE(resizeTo(934, 570));
    EXPECT_EQ(paintBox()->geometry(), QRect(0, 25, 926, 544));
    EXPECT_EQ(control<QLabel>("lblDataSource")->x(), 728);
    EXPECT_EQ(control<QLabel>("lblWikipediaLink")->geometry().right() + 1, 795 + 131);
}

TEST_F(MainWindowTest, TheWindowIsNoSmallerThanItsMinimum)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    window->resize(300, 100);
    QTest::qWait(20);
    EXPECT_GE(window->width(), 500);
    EXPECT_GE(window->height(), 280);
}

// A window width given relative to the narrowest width that still shows a
// right-hand label: the left-hand controls end where lblAtomicMass ends, and
// each label keeps its distance to the right edge. Both follow the font in
// use, since the labels grow to their texts.
enum class NarrowEdge { Design, DataSource, WikipediaLink, Minimum };

struct NarrowCase {
    const char* name;
    NarrowEdge edge;
    int offset;
    bool dataSource;
    bool wikipediaLink;
};

void PrintTo(const NarrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class NarrowWindowTest : public MainWindowTest, public ::testing::WithParamInterface<NarrowCase> {
protected:
    int widthFor(const NarrowCase& c)
    {
        // The left-hand controls end with the buttons right of the gear.
        const auto* atomicMass = control<QLabel>("lblAtomicMass");
        const auto* lastButton = control<QWidget>("btnSavePicture");
        const int leftControlsRight =
            std::max(atomicMass->x() + atomicMass->width(), lastButton->x() + lastButton->width());
        auto narrowestShowing = [&](const char* label) {
            return leftControlsRight + (window->width() - control<QLabel>(label)->x()) + 1;
        };
        switch (c.edge) {
        case NarrowEdge::Design:
            return 934;
        case NarrowEdge::DataSource:
            return narrowestShowing("lblDataSource") + c.offset;
        case NarrowEdge::WikipediaLink:
            return narrowestShowing("lblWikipediaLink") + c.offset;
        case NarrowEdge::Minimum:
            return 500;
        }
        return 934;
    }
};

TEST_P(NarrowWindowTest, TheRightHandLabelsHideWhenTheyWouldOverlap)
{
    const NarrowCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(activate());
    const int width = widthFor(c);
    ASSERT_GE(width, 500);
    ASSERT_NO_FATAL_FAILURE(resizeTo(width, 570));
    EXPECT_EQ(!control<QLabel>("lblDataSource")->isHidden(), c.dataSource) << width;
    EXPECT_EQ(!control<QLabel>("lblWikipediaLink")->isHidden(), c.wikipediaLink) << width;
    // Widening shows them again.
    ASSERT_NO_FATAL_FAILURE(resizeTo(934, 570));
    EXPECT_FALSE(control<QLabel>("lblDataSource")->isHidden());
    EXPECT_FALSE(control<QLabel>("lblWikipediaLink")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, NarrowWindowTest,
    ::testing::Values(NarrowCase{"Design", NarrowEdge::Design, 0, true, true},
                      NarrowCase{"NarrowestWithDataSource", NarrowEdge::DataSource, 0, true, true},
                      NarrowCase{"OneNarrowerHidesDataSource", NarrowEdge::DataSource, -1, false, true},
                      NarrowCase{"NarrowestWithLink", NarrowEdge::WikipediaLink, 0, false, true},
                      NarrowCase{"OneNarrowerHidesLink", NarrowEdge::WikipediaLink, -1, false, false},
                      NarrowCase{"Minimum", NarrowEdge::Minimum, 0, false, false}),
    ::testing::PrintToStringParamName());

TEST_F(MainWindowTest, TheOverviewLinkOpensTheArticleInTheDefaultBrowser)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    QTest::mouseClick(control<QLabel>("lblWikipediaLink"), Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], QUrl(QStringLiteral("https://de.wikipedia.org/wiki/Periodensystem")));
    // A failure of the shell is not reported.
    shell.result = false;
    window->lblWikipediaLinkClick();
    EXPECT_EQ(shell.opened.size(), 2u);
}

enum class Feedback { Enter, Leave, Down, Up };

struct GrowCase {
    const char* name;
    std::vector<Feedback> events;
    int grown;  // pixels the button has grown towards the top left afterwards
};

class GrowControlTest : public MainWindowFixture, public ::testing::WithParamInterface<GrowCase> {};

TEST_P(GrowControlTest, ImageButtonFeedback)
{
    for (TImageButton* button : {control<TImageButton>("imgCancelSearch"), control<TImageButton>("imgSettings")}) {
        const QRect design = button->geometry();
        for (Feedback f : GetParam().events) {
            switch (f) {
            case Feedback::Enter: window->imgCancelSearchMouseEnter(button); break;
            case Feedback::Leave: window->imgCancelSearchMouseLeave(button); break;
            case Feedback::Down: window->imgCancelSearchMouseDown(button); break;
            case Feedback::Up: window->imgCancelSearchMouseUp(button); break;
            }
        }
        const int n = GetParam().grown;
        EXPECT_EQ(button->geometry(), design.adjusted(-n, -n, 0, 0)) << button->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, GrowControlTest,
    ::testing::Values(GrowCase{"Hover", {Feedback::Enter}, 1},
                      GrowCase{"HoverAndLeave", {Feedback::Enter, Feedback::Leave}, 0},
                      GrowCase{"Pressed", {Feedback::Enter, Feedback::Down}, 0},
                      GrowCase{"Released", {Feedback::Enter, Feedback::Down, Feedback::Up}, 1},
                      GrowCase{"FullClick", {Feedback::Enter, Feedback::Down, Feedback::Up, Feedback::Leave}, 0},
                      GrowCase{"ReleasedOutside", {Feedback::Enter, Feedback::Down, Feedback::Leave, Feedback::Up}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, GrowControlMovesOnlyTheTopAndLeftEdges)
{
    QWidget control;
    control.setGeometry(10, 20, 30, 40);
    TfrmMain::GrowControl(&control, 3);
    EXPECT_EQ(control.geometry(), QRect(7, 17, 33, 43));
    TfrmMain::GrowControl(&control, -3);
    EXPECT_EQ(control.geometry(), QRect(10, 20, 30, 40));
}

TEST_F(MainWindowTest, PressingAnImageButtonAndReleasingOutsideLeavesItAsDesigned)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    TImageButton* button = control<TImageButton>("imgCancelSearch");
    const QRect design = button->geometry();
    control<QLineEdit>("edtSearch")->setText(QStringLiteral("eisen"));

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(button->mapToGlobal(QPoint(5, 5))));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->geometry(), design.adjusted(-1, -1, 0, 0));
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(button->geometry(), design);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-30, 40));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->geometry(), design);
    EXPECT_EQ(control<QLineEdit>("edtSearch")->text(), QStringLiteral("eisen")) << "released outside is no click";

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(control<QLineEdit>("edtSearch")->text(), QStringLiteral("Suchtext eingeben"));
}

TEST_F(MainWindowTest, TheTableIsPaintedIntoThePaintBox)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = paintBox()->grab().toImage();
    auto interior = [&](int n) {
        const TRect r = window->table()->GetElementRect(n);
        return shown.pixelColor(r.Right - 8, r.Bottom - 5);
    };
    EXPECT_EQ(interior(1), QColor(50, 205, 50)) << "hydrogen, a non-metal";
    EXPECT_EQ(interior(60), QColor(221, 160, 221)) << "neodymium, a lanthanide";
    EXPECT_EQ(interior(26), QColor(240, 128, 128)) << "iron, a transition metal";
    EXPECT_EQ(shown.pixelColor(5, shown.height() - 3), QColor(240, 240, 240)) << "the background";
}

TEST_F(MainWindowTest, AHighlightPaintsOnlyItsCell)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    std::vector<QRect> changes;
    paintBox()->canvas().setChangeListener([&](const QRect& r) { changes.push_back(r); });
    moveTo(cellCentre(26));
    ASSERT_FALSE(changes.empty());
    QRect all;
    for (const QRect& r : changes)
        all |= r;
    EXPECT_TRUE(window->table()->GetElementRect(26).toQRect().adjusted(-2, -2, 2, 2).contains(all));
}

struct WorkAreaCase {
    const char* name;
    QRect area;
    QSize client;    // what the window gets
};
void PrintTo(const WorkAreaCase& c, std::ostream* os) { *os << c.name; }
class FirstWindowTest : public ::testing::TestWithParam<WorkAreaCase> {};

// The first window lies on the work area whole: shrunk to it where the
// designed size does not fit (a 1600 x 1000 screen at 200 % leaves
// 800 x 470 logical pixels under a panel), centred where it does.
TEST_P(FirstWindowTest, FitsTheWorkArea)
{
    FakeWorkArea workArea;
    workArea.area = GetParam().area;
    const ScopedSeam<WorkArea> guard(setWorkArea, &workArea);
    FakeSystemPointer pointer;
    const ScopedSeam<SystemPointer> pointerGuard(setSystemPointer, &pointer);
    TfrmMain window;
    EXPECT_EQ(window.size(), GetParam().client);
    const QRect& area = GetParam().area;
    const auto onTheArea = [&] {
        const QRect frame = window.frameGeometry();
        // Below the minimum the window can only start at the area's corner.
        return area.size().expandedTo(window.minimumSize()) == area.size() ? area.contains(frame)
                                                                           : frame.topLeft() == area.topLeft();
    };
    EXPECT_TRUE(onTheArea()) << window.frameGeometry().x() << "," << window.frameGeometry().y();
    window.show();
    EXPECT_TRUE(onTheArea());
}

INSTANTIATE_TEST_SUITE_P(Areas, FirstWindowTest, ::testing::Values(
    WorkAreaCase{"Roomy", QRect(0, 0, 1280, 1024), QSize(934, 570)},
    WorkAreaCase{"ScaledTo200", QRect(0, 30, 800, 470), QSize(800, 470)},
    WorkAreaCase{"NarrowOnly", QRect(100, 0, 700, 900), QSize(700, 570)},
    WorkAreaCase{"BelowTheMinimum", QRect(0, 0, 400, 200), QSize(500, 280)}),
    [](const ::testing::TestParamInfo<WorkAreaCase>& info) { return std::string(info.param.name); });

TEST(WorkAreaFit, TheFrameCountsAndWhatCannotFitStandsOutRightAndBelow)
{
    const QMargins frame(4, 30, 4, 4);
    EXPECT_EQ(fitIntoWorkArea(QSize(934, 570), frame, QRect(0, 0, 800, 500)), QRect(4, 30, 792, 466));
    EXPECT_EQ(fitIntoWorkArea(QSize(400, 300), frame, QRect(0, 0, 800, 500)), QRect(199, 112, 400, 300));
    EXPECT_EQ(fitIntoWorkArea(QSize(934, 570), frame, QRect(10, 20, 300, 200), QSize(500, 280)),
              QRect(14, 50, 500, 280));
}

TEST(MainWindowWithoutTable, ReportsTheErrorAndGoesOn)
{
    struct NoResources final : ResourceProvider {
        std::optional<QByteArray> find(const QString&, const QString&) override { return std::nullopt; }
    } none;
    FakeShellOpener shell;
    FakeSystemPointer pointer;
    FakeDetailsPopup popup;
    const ScopedSeam<ShellOpener> shellGuard(setShellOpener, &shell);
    const ScopedSeam<SystemPointer> pointerGuard(setSystemPointer, &pointer);
    std::optional<ScopedSeam<ResourceProvider>> resourceGuard(std::in_place, setResourceProvider, &none);
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenModalOpens([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shownText = box->text();
            shownIcon = box->icon();
        }
        modal->close();
    });
    {
        TfrmMain window;
        resourceGuard.reset();
        EXPECT_EQ(window.table(), nullptr);
        EXPECT_TRUE(shownText.contains(QStringLiteral("ElementData"))) << shownText.toStdString();
        EXPECT_EQ(shownIcon, QMessageBox::Critical);

        // Every handler copes without a table.
        window.SetHintForm(&popup);
        window.show();
        window.resize(700, 400);
        window.pbTableMouseEnter();
        auto* pbTable = window.findChild<TPaintBox*>(QStringLiteral("pbTable"));
        ASSERT_NE(pbTable, nullptr);
        window.pbTableMouseMove(pbTable, Qt::NoModifier, 100, 100);
        for (int i = 0; i < 3; ++i)
            window.tmrHintTimerTimer();
        window.pbTableClick();
        window.pbTableMouseLeave();
        window.tmrHintTimerTimer();
        window.findChild<QLineEdit*>(QStringLiteral("edtSearch"))->setText(QStringLiteral("eisen"));
        window.imgCancelSearchClick();
        pbTable->repaint();
        EXPECT_FALSE(popup.shown);
        EXPECT_TRUE(shell.opened.empty());
    }
}

}  // namespace
