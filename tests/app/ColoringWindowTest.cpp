// The colouring's controls in the main window: where they stand, what they
// change in the table and the settings, the keyboard, playing the discovery,
// keeping the choice, and the property table read only when needed.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/ColoringBar.h"
#include "gui/app/PaintBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Gives the tests short ways to the colour choice and to the colour a cell was last given. The
// element and table helpers come from the base fixture; this class adds the clean-up of the
// settings file, which the last test writes and which would otherwise set the colouring of a later
// start.
class ColoringWindow : public MainWindowFixture {
protected:
    QComboBox* choice() const { return control<QComboBox>("cobColorBy"); }
    // Uses the enum's value as the index, so the entries of the combo box must stand in the order
    // of TColorBy. Choosing the entry that is already current emits no change signal and so does
    // nothing.
    void choose(TColorBy by) const { choice()->setCurrentIndex(int(by)); }
    TColor cellColor(int n) const { return element(n)->Graphics()->Color; }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Removed only after the base teardown: a window that goes away can still write a pending
        // choice, as the last test shows, and would bring the file back.
        QFile::remove(TSettingsStore::DefaultPath());
    }
};

}  // namespace

TEST_F(ColoringWindow, ThePropertyTableIsNotReadForTheFirstDrawnTable)
{
    // Each test runs in a process of its own, so nothing read it before.
    window->pbTablePaint();
    // The first paint uses the category colours, which need no property values. The flag is global
    // to the process, so a test that ran earlier in the same process and chose another colouring
    // would make this fail.
    EXPECT_FALSE(TElementProperties::builtInLoaded());
    choose(TColorBy::Density);
    EXPECT_TRUE(TElementProperties::builtInLoaded());
}

TEST_F(ColoringWindow, TheChoiceStandsAtTheTopOfTheLegendAreaAndTheKeyBelowIt)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    QWidget* bar = control<QWidget>("pnlColoring");
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(choice()->currentText(), QStringLiteral("Elementkategorie"));
    // The legend area is in the paint box's own coordinates, while the bar's geometry is relative
    // to its parent. Shifting by the paint box's position makes the two comparable.
    const QRect area = window->table()->LegendArea().toQRect().translated(paintBox()->pos());
    EXPECT_TRUE(area.contains(bar->geometry())) << "inside the legend area";
    // Both sides are distances from the top of the legend area, so neither needs the shift into
    // the other's coordinates.
    EXPECT_GE(window->table()->LegendKeyArea().Top - window->table()->LegendArea().Top,
              bar->geometry().bottom() - area.top()) << "the key stays below the controls";
    QStringList items;
    for (int i = 0; i < choice()->count(); ++i)
        items << choice()->itemText(i);
    // The order matters as much as the wording, because choose() turns a TColorBy into an index:
    // "Dichte" must be entry 4, counted from 0, for TColorBy::Density to reach it.
    EXPECT_EQ(items, (QStringList{"Elementkategorie", "Elektronegativität (Pauling)", "Erste Ionisierungsenergie",
                                  "Elektronenaffinität", "Dichte", "Kovalenzradius", "Van-der-Waals-Radius",
                                  "Schmelzpunkt", "Siedepunkt", "Atommasse", "Entdeckungsjahr",
                                  "Aggregatzustand bei …", "Entdeckung bis …"}));
    EXPECT_EQ(choice()->accessibleName(), QStringLiteral("Färbung"));

    // At any size the key keeps off the band only while the controls show.
    for (const QSize size : {QSize(500, 280), QSize(700, 400), QSize(1400, 900)}) {
        window->resize(size);
        // Lets the resize and the layout that follows it run, so that the visibility and the
        // reserve belong to the new size.
        QApplication::processEvents();
        EXPECT_EQ(bar->isVisible(), window->table()->LegendReserve() > 0) << size.width();
    }
}

TEST_F(ColoringWindow, ChoosingColoursTheTableAndChangesTheSettings)
{
    choose(TColorBy::Density);
    EXPECT_EQ(window->table()->Coloring().By, TColorBy::Density);
    EXPECT_EQ(window->settings().ColorBy, std::uint8_t(TColorBy::Density));
    // 1 is the upper end of the scale, which the largest value of the property gets. An element
    // without a value takes a colour of its own instead of the lower end, so that it can't be
    // mistaken for the smallest value.
    EXPECT_EQ(cellColor(76), scaleColor(1)) << "osmium, the densest";
    EXPECT_EQ(cellColor(87), kNoValueColor) << "francium, no density";

    choose(TColorBy::Category);
    // The expected colour is asked from the cell's own graphics, so the test holds for whatever
    // palette is in use.
    EXPECT_EQ(cellColor(76), element(76)->Graphics()->GetCategoryColor(element(76)->Data()));
}

TEST_F(ColoringWindow, TheTemperatureControlsShowBesideTheStateAndFollowEachOther)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    auto* slider = control<QSlider>("trbTemperature");
    auto* spin = control<QSpinBox>("edtTemperature");
    EXPECT_FALSE(slider->isVisible());
    choose(TColorBy::State);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_TRUE(spin->isVisible());
    EXPECT_EQ(spin->value(), 298);
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 6000);
    // The label converts from kelvin: 298 - 273.15 = 24.85, written with a decimal comma. In the
    // same way 1000 K below gives 726.85.
    EXPECT_EQ(control<QLabel>("lblCelsius")->text(), QStringLiteral("(24,85 °C)"));
    // Mercury melts near 234 K and boils near 630 K, so 298, 1000 and 200 K take it through all
    // three states.
    EXPECT_EQ(cellColor(80), stateColor(TMatterState::Liquid)) << "mercury at 298 K";

    // The value is set first in the spin box and later in the slider, since each must carry the
    // other along. The table and the settings have to follow as well.
    spin->setValue(1000);
    EXPECT_EQ(slider->value(), 1000);
    EXPECT_EQ(window->table()->Coloring().StateTemperature, 1000);
    EXPECT_EQ(window->settings().StateTemperature, 1000);
    EXPECT_EQ(control<QLabel>("lblCelsius")->text(), QStringLiteral("(726,85 °C)"));
    EXPECT_EQ(cellColor(80), stateColor(TMatterState::Gas));
    slider->setValue(200);
    EXPECT_EQ(spin->value(), 200);
    EXPECT_EQ(cellColor(80), stateColor(TMatterState::Solid));
}

TEST_F(ColoringWindow, PlayRunsFromAntiquityToTodayAndStops)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    choose(TColorBy::Discovery);
    auto* slider = control<QSlider>("trbDiscovery");
    auto* play = control<QPushButton>("btnPlay");
    ASSERT_TRUE(play->isVisible());
    EXPECT_EQ(slider->value(), slider->maximum()) << "today at first";
    EXPECT_EQ(play->text(), QStringLiteral("Abspielen"));

    play->click();
    TColoringBar* bar = window->coloringBar();
    EXPECT_TRUE(bar->playing());
    EXPECT_EQ(play->text(), QStringLiteral("Anhalten"));
    // Playing starts at the slider's end here, where nothing would be left to play, so the click
    // first moves it back to the start.
    EXPECT_EQ(slider->value(), kDiscoveryAntiquityYear) << "from the start once it stood at today";
    EXPECT_EQ(control<QLabel>("lblDiscoveryYear")->text(), QStringLiteral("Altertum"));
    // Oxygen was discovered in the 18th century, so it is faded in antiquity and no longer faded
    // once playing has reached the end. The check of the pointer comes first because the cast
    // after it is dereferenced.
    EXPECT_TRUE(element(8)->Graphics() && static_cast<TStandardElementGraphics*>(element(8)->Graphics())->Marks().Faded);

    // Passes the elapsed milliseconds by hand, so the test need not wait for the real duration.
    // Half the time gives the middle of the years; the tolerance of 1 allows for rounding.
    bar->playTo(TColoringBar::kPlayDurationMs / 2);
    EXPECT_NEAR(slider->value(), (slider->minimum() + slider->maximum()) / 2, 1);
    bar->playTo(TColoringBar::kPlayDurationMs);
    EXPECT_EQ(slider->value(), slider->maximum());
    EXPECT_FALSE(bar->playing());
    EXPECT_EQ(play->text(), QStringLiteral("Abspielen"));
    EXPECT_FALSE(static_cast<TStandardElementGraphics*>(element(8)->Graphics())->Marks().Faded);

    // Stopping halfway keeps the year; another choice stops the playing.
    play->click();
    // The same button starts and stops: the first click began a new run, this one ends it before
    // the end is reached.
    play->click();
    EXPECT_FALSE(bar->playing());
    play->click();
    choose(TColorBy::Category);
    EXPECT_FALSE(bar->playing());
}

TEST_F(ColoringWindow, AltFReachesTheChoiceAndTabGoesOnIntoItsControls)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    control<QWidget>("edtSearch")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), choice());
    // The state is chosen first because its controls are hidden otherwise, and Tab passes over
    // hidden widgets. Each key then goes to the widget that has the focus at that moment, as it
    // moves with every step.
    choose(TColorBy::State);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("trbTemperature"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("edtTemperature"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("pbTable"));
}

TEST_F(ColoringWindow, AKeptChoiceIsWrittenOnceTheSliderRestsAndReadAtTheNextStart)
{
    TTabulonSettings kept;
    kept.Persist = true;
    kept.ColorBy = std::uint8_t(TColorBy::State);
    kept.StateTemperature = 500;
    ASSERT_TRUE(TSettingsStore().Save(kept));
    // The fixture's first window was built before the file was saved. Only a second one, made by
    // running SetUp again, reads the kept choice.
    window.reset();
    ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
    EXPECT_EQ(window->table()->Coloring().By, TColorBy::State);
    EXPECT_EQ(control<QSpinBox>("edtTemperature")->value(), 500);

    control<QSpinBox>("edtTemperature")->setValue(700);
    auto* keep = control<QTimer>("tmrKeepColoring");
    EXPECT_TRUE(keep->isActive()) << "written once the value rests";
    // Closing the window writes what is still pending.
    window.reset();
    QFile file(TSettingsStore::DefaultPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The line breaks on both sides make the whole line match, so 7000 wouldn't pass for 700. The
    // colouring is stored by its name and not by its number.
    EXPECT_TRUE(text.contains("\nColorBy=State\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nStateTemperature=700\n")) << text.constData();
}
