#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/ImageCanvas.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/HiddenWindows.h"
#include "gui/app/PaintBox.h"
#include "gui/views/HintForm.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest/QTest>

#include <ostream>

namespace {

class SettingsInEffect : public MainWindowFixture {
protected:
    QImage drawnTable()
    {
        paintBox()->fitCanvas(clBtnFace);
        window->table()->SetSize(paintBox()->width(), paintBox()->height());
        window->pbTablePaint();
        return paintBox()->canvas().image().copy();
    }
    QCheckBox* checkBox(const char* name) const { return window->findChild<QCheckBox*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(SettingsInEffect, TheColourLegendShowsByDefaultInTheColoursInForceAndGoesWithItsSetting)
{
    ASSERT_TRUE(window->settings().ShowLegend);
    EXPECT_TRUE(window->table()->LegendShown());
    const QImage withLegend = drawnTable();
    const QRect area = window->table()->LegendArea().toQRect().adjusted(6, 6, -6, -6);
    const auto plain = [](const QImage& image, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != image.pixel(r.topLeft()))
                    return false;
        return true;
    };
    EXPECT_FALSE(plain(withLegend, area)) << "the legend is drawn";

    window->settings().ShowLegend = false;
    window->ApplySettings();
    EXPECT_FALSE(window->table()->LegendShown());
    EXPECT_TRUE(plain(drawnTable(), area)) << "the area is plain background again";

    window->settings().ShowLegend = true;
    window->settings().Colors[6] = 0x00FFFF;
    window->ApplySettings();
    EXPECT_TRUE(window->table()->LegendShown());
    bool yellowSwatch = false;
    const QImage recoloured = drawnTable();
    for (int y = area.top(); y <= area.bottom() && !yellowSwatch; ++y)
        for (int x = area.left(); x <= area.right() && !yellowSwatch; ++x)
            yellowSwatch = recoloured.pixel(x, y) == qRgb(0xFF, 0xFF, 0x00);
    EXPECT_TRUE(yellowSwatch) << "the transition metals' swatch takes the chosen colour";
}

TEST_F(SettingsInEffect, TheToolbarCheckBoxesSwitchNamesAndMassesAtOnce)
{
    activate();
    QCheckBox* fullName = checkBox("chbFullName");
    QCheckBox* atomicMass = checkBox("chbAtomicMass");
    ASSERT_TRUE(fullName && atomicMass);
    EXPECT_TRUE(fullName->isChecked());
    EXPECT_TRUE(atomicMass->isChecked());
    const QImage standard = drawnTable();

    QTest::mouseClick(fullName, Qt::LeftButton);
    EXPECT_FALSE(window->table()->CellStyle().ShowNames);
    EXPECT_TRUE(window->table()->CellStyle().ShowMasses);
    const QImage withoutNames = drawnTable();
    EXPECT_NE(withoutNames, standard);

    // A click on the label toggles its box; the keyboard reaches the box itself.
    QLabel* massLabel = label("lblAtomicMass");
    ASSERT_NE(massLabel, nullptr);
    EXPECT_TRUE(massLabel->isEnabled());
    QTest::mouseClick(massLabel, Qt::LeftButton);
    EXPECT_FALSE(atomicMass->isChecked());
    EXPECT_FALSE(window->table()->CellStyle().ShowMasses);
    atomicMass->setFocus();
    QTest::keyClick(atomicMass, Qt::Key_Space);
    EXPECT_TRUE(atomicMass->isChecked());
    EXPECT_TRUE(window->table()->CellStyle().ShowMasses);

    QTest::mouseClick(label("lblFullName"), Qt::LeftButton);
    EXPECT_TRUE(fullName->isChecked());
    EXPECT_EQ(drawnTable(), standard);
}

namespace {
struct RouteCase {
    const char* name;
    std::uint8_t option;
    bool block;
    TLinkTarget element;
    TLinkTarget overview;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
class LinkRoute : public ::testing::TestWithParam<RouteCase> {};
}  // namespace

TEST_P(LinkRoute, LinksGoWhereTheSettingsSay)
{
    const RouteCase& c = GetParam();
    EXPECT_EQ(LinkTarget(TLinkKind::Element, c.option, c.block), c.element);
    EXPECT_EQ(LinkTarget(TLinkKind::Overview, c.option, c.block), c.overview);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkRoute, ::testing::Values(
    RouteCase{"DetailsInternal", 0, false, TLinkTarget::BrowserWindow, TLinkTarget::DefaultBrowser},
    RouteCase{"AllInternal", 1, false, TLinkTarget::BrowserWindow, TLinkTarget::BrowserWindow},
    RouteCase{"AllDefaultBrowser", 2, false, TLinkTarget::DefaultBrowser, TLinkTarget::DefaultBrowser},
    RouteCase{"Clipboard", 3, false, TLinkTarget::Clipboard, TLinkTarget::Clipboard},
    RouteCase{"Disabled", 4, false, TLinkTarget::Nowhere, TLinkTarget::Nowhere},
    RouteCase{"UnknownIsTheFirstChoice", 9, false, TLinkTarget::BrowserWindow, TLinkTarget::DefaultBrowser},
    RouteCase{"Blocked", 0, true, TLinkTarget::Blocked, TLinkTarget::Blocked},
    RouteCase{"BlockedClipboard", 3, true, TLinkTarget::Blocked, TLinkTarget::Blocked},
    RouteCase{"DisabledWhileBlocked", 4, true, TLinkTarget::Nowhere, TLinkTarget::Nowhere}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsInEffect, CopiedAddressesGoToTheClipboardWithANotice)
{
    activate();
    window->settings().InternalLinkOptions = 3;
    QApplication::clipboard()->clear();
    window->OpenElementLink(26);
    EXPECT_EQ(QApplication::clipboard()->text(), ElementArticleUrl(26, false).toString());
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Adresse kopiert"));
    window->lblWikipediaLinkClick();
    EXPECT_EQ(QApplication::clipboard()->text(), OverviewArticleUrl().toString());
    QToolTip::hideText();
}

TEST_F(SettingsInEffect, DisabledLinksDoNothingAndTheCellsKeepTheArrow)
{
    activate();
    window->settings().InternalLinkOptions = 4;
    window->ApplySettings();
    moveTo(cellCentre(26));
    EXPECT_TRUE(highlighted(26));
    EXPECT_EQ(paintBox()->cursor().shape(), Qt::ArrowCursor);
    window->pbTableClick();
    window->lblWikipediaLinkClick();
    EXPECT_TRUE(shell.opened.empty());

    window->settings().InternalLinkOptions = 2;
    window->ApplySettings();
    moveTo(cellCentre(8));
    EXPECT_EQ(paintBox()->cursor().shape(), Qt::PointingHandCursor);
    window->pbTableClick();
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], ElementArticleUrl(8, false));
}

TEST_F(SettingsInEffect, BlockedInternetSaysSoAndOpensNothing)
{
    activate();
    window->settings().BlockInternet = true;
    for (const bool element : {true, false}) {
        QString text;
        whenModalOpens([&text](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text = box->text();
            modal->close();
        });
        if (element)
            window->OpenElementLink(26);
        else
            window->lblWikipediaLinkClick();
        EXPECT_EQ(text, QStringLiteral("Zugriffe auf das Internet sind in den Einstellungen gesperrt.")) << element;
    }
    EXPECT_TRUE(shell.opened.empty());
}

namespace {
// A main window created after the test has written the user's configuration file.
class KeptSettings : public SettingsInEffect {
protected:
    void SetUp() override {}
    void start() { MainWindowFixture::SetUp(); }
    QString path() const { return TSettingsStore::DefaultPath(); }
    void write(const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QFile::remove(path());
    }
};
}  // namespace

TEST_F(KeptSettings, AKeptConfigurationTakesEffectBeforeTheTableIsDrawn)
{
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nGroupNames=1\nShowPeriods=3\nDetails=7\nColors\\9=#010203\n"));
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(window->settings().GroupNames, 1);
    EXPECT_EQ(window->table()->GroupCaptionStyle, 1);
    EXPECT_EQ(window->table()->PeriodCaptions(), TPeriodCaptions::ShellLeft);
    EXPECT_EQ(window->table()->CellStyle().Details, 7);
    EXPECT_EQ(element(8)->Graphics()->Color, 0x030201u);
}

TEST_F(KeptSettings, ThePopupTakesTheKeptSizeAndColour)
{
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nHintFormWidth=280\nHintFormHeight=390\nHintFormColor=#102030\n"));
    ASSERT_NO_FATAL_FAILURE(start());
    auto hidden = std::make_unique<THiddenWindows>(*window);
    // The properties make the popup taller than the kept height; that stays the one kept.
    EXPECT_EQ(hidden->hintForm()->DesignSize(), QSize(280, 390));
    EXPECT_GE(hidden->hintForm()->height(), 390);
    EXPECT_EQ(hidden->hintForm()->Color(), rgbColor(0x10, 0x20, 0x30));
}

TEST_F(KeptSettings, AKeptFileWithoutAUsableDelayLeavesTheHoverTimerAlone)
{
    for (const QByteArray& delay : {QByteArray(), QByteArray("HintFormDelay=0\n")}) {
        ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\n" + delay));
        ASSERT_NO_FATAL_FAILURE(start());
        const auto* timer = window->findChild<QTimer*>(QStringLiteral("tmrHintTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_GE(timer->interval(), 50) << delay.constData();
        window->pbTableMouseEnter();
        EXPECT_EQ(timer->interval(), 150) << delay.constData();
        MainWindowFixture::TearDown();
    }
}

TEST_F(KeptSettings, AKeptEditionIsTheDataTheTableStartsWith)
{
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nDataEdition=1\n"));
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(window->table()->Edition(), TDataEdition::Current);
    EXPECT_EQ(element(118)->Data().Symbol, "Og");
}

TEST_F(KeptSettings, ADamagedFileLeavesTheDefaultsAndIsNotTouched)
{
    static constexpr char kGarbage[] = "\x7f" "ELF\x02\x01\x01\0\0\0garbage";
    const QByteArray garbage(kGarbage, sizeof kGarbage - 1);
    ASSERT_NO_FATAL_FAILURE(write(garbage));
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(window->table()->GroupCaptionStyle, 3);
    EXPECT_EQ(window->table()->PeriodCaptions(), TPeriodCaptions::BothLeft);
    window->ApplySettings();
    window.reset();
    EXPECT_EQ(read(), garbage);
}

// The data tool draws what the window draws with the same kept settings.
TEST_F(KeptSettings, TheDataToolRendersTheSamePixelsAsTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(write("[General]\nPersist=true\nGroupNames=2\nShowPeriods=4\nDetails=8191\n"
                                  "FontFit=1\nFontSize=9\nColors\\6=#f08080\nColors\\0=#123456\n"));
    ASSERT_NO_FATAL_FAILURE(start());
    activate();
    ASSERT_EQ(window->table()->PeriodCaptions(), TPeriodCaptions::BothRight);
    const QImage shown = drawnTable();

    QTemporaryDir out;
    const QString png = out.filePath(QStringLiteral("table.png"));
    QProcess tool;
    tool.start(binDir() + QStringLiteral("/tabulon-data"),
               {QStringLiteral("render"), QString::number(shown.width()), QString::number(shown.height()), png,
                QStringLiteral("--settings"), path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QImage rendered(png);
    ASSERT_EQ(rendered.size(), shown.size());
    EXPECT_TRUE(rendered.convertToFormat(QImage::Format_RGB32) == shown.convertToFormat(QImage::Format_RGB32));
}
