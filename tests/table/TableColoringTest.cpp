// Colouring the table by a property, by the state of matter and by the year
// of discovery: the scale, the states, the discovery filter, the painted
// cells and the key.
#include "core/table/TableColoring.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Canvas.h"
#include "core/table/ColoringLegend.h"
#include "core/table/ElementGraphics.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>

namespace {

using Op = RecordingCanvas::Op;
// The same property data is used for all expectations here, so that states and years are computed
// from one source.
const TElementProperties& props() { return TElementProperties::builtIn(); }

TEST(Scale, EndsAreTheLightHalfOfViridisAndClamped)
{
    EXPECT_EQ(scaleColor(0), rgbColor(0x26, 0x82, 0x8E));
    EXPECT_EQ(scaleColor(1), rgbColor(0xFD, 0xE7, 0x25));
    EXPECT_EQ(scaleColor(-3), scaleColor(0));
    EXPECT_EQ(scaleColor(7), scaleColor(1));
    // NaN fails every ordered comparison, so clamping with comparisons alone could let it through;
    // it must land at the lower end.
    EXPECT_EQ(scaleColor(NAN), scaleColor(0));
    // Between two anchors the channels lie between theirs.
    const TColor middle = scaleColor(0.1);
    // The low byte of a TColor is red. It falls from 0x26 at the start of the scale to 0x1F at the
    // next anchor, and 0.1 lies between the two.
    EXPECT_GT(int(middle & 0xFF), 0x1F);
    EXPECT_LT(int(middle & 0xFF), 0x26);
}

TEST(Scale, BlackTextReadsOnEveryColourOfTheScale)
{
    // The contrast of black on a colour is (L + 0.05) / 0.05 by relative luminance.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    for (int i = 0; i <= 100; ++i) {
        const TColor c = scaleColor(i / 100.0);
        const double l = 0.2126 * linear(int(c & 0xFF)) + 0.7152 * linear(int(c >> 8 & 0xFF))
                         + 0.0722 * linear(int(c >> 16 & 0xFF));
        // A ratio of 4.5 means a luminance of at least 0.175. The dark end of the scale is the
        // tight spot: 0x26, 0x82, 0x8E gives about 0.183 and so a ratio of about 4.67. A darker
        // first anchor would soon fail.
        EXPECT_GE((l + 0.05) / 0.05, 4.5) << i;
    }
}

TEST(Scale, PositionIsLinearOrLogarithmicAsThePropertySays)
{
    // Linear: 2.0 is halfway from 1.0 to 3.0. On the logarithmic scale below, 0.01 has the
    // exponent -2, halfway between -4 and 0.
    EXPECT_DOUBLE_EQ(scalePosition(TElementProperty::Electronegativity, 2.0, 1.0, 3.0), 0.5);
    // Density spans six decades: the geometric mean lies in the middle.
    EXPECT_NEAR(scalePosition(TElementProperty::Density, 0.01, 0.0001, 1.0), 0.5, 1e-12);
    EXPECT_NEAR(scalePosition(TElementProperty::Density, 22.57 / 10, 22.57 / 100, 22.57), 0.5, 1e-12);
    // A value above the range is clamped to 1. If both ends are equal, the division by the zero
    // span has to be avoided, and the position is 0.
    EXPECT_DOUBLE_EQ(scalePosition(TElementProperty::Electronegativity, 9.0, 1.0, 3.0), 1.0);
    EXPECT_DOUBLE_EQ(scalePosition(TElementProperty::Electronegativity, 1.0, 1.0, 1.0), 0.0);
}

struct CellCase {
    const char* name;
    TColorBy by;
    int element;
    // Empty means that the colouring sets no colour and the cell keeps the one of its category.
    std::optional<TColor> fill;
    bool hatched;
    const char* massLine;  // nullptr: the mass stays
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CellCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
class Cells : public testing::TestWithParam<CellCase> {};

TEST_P(Cells, TakeTheirColourAndValue)
{
    const CellCase& c = GetParam();
    // The context holds the colouring, the temperature in kelvin and the year. Each colouring
    // reads only what it needs, so one set of values serves all cases.
    const TCellColoring cell = CellColoring({c.by, kStateTemperatureDefault, 2000}, c.element);
    EXPECT_EQ(cell.fill, c.fill);
    EXPECT_EQ(cell.hatched, c.hatched);
    EXPECT_FALSE(cell.faded);
    // An empty string and a null pointer differ here: "" expects the mass line to be replaced by
    // nothing, as for neon without a value, while nullptr expects the mass to remain.
    if (c.massLine)
        EXPECT_EQ(cell.massLine, QString::fromUtf8(c.massLine));
    else
        EXPECT_EQ(cell.massLine, std::nullopt);
}

// The elements with the largest and smallest values must sit exactly on the ends of the scale,
// fluorine on 1 and francium on 0. The estimate for element 117 is placed between the extremes
// 4.22 and 5869 and carries the sign ≈ in its text. Names become part of the test name, so they
// must be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Coloring, Cells,
    testing::Values(CellCase{"CategoryLeavesTheCell", TColorBy::Category, 26, std::nullopt, false, nullptr},
                    CellCase{"FluorineAtTheTop", TColorBy::Electronegativity, 9, scaleColor(1), false, "3,98"},
                    CellCase{"FranciumAtTheBottom", TColorBy::Electronegativity, 87, scaleColor(0), false, "0,7"},
                    CellCase{"NeonWithoutAValue", TColorBy::Electronegativity, 10, kNoValueColor, true, ""},
                    CellCase{"OsmiumDensest", TColorBy::Density, 76, scaleColor(1), false, "22,57 g/cm³"},
                    CellCase{"HydrogenLightest", TColorBy::Density, 1, scaleColor(0), false, "0,00008994 g/cm³"},
                    CellCase{"EstimateMarked", TColorBy::BoilingPoint, 117,
                             scaleColor(scalePosition(TElementProperty::BoilingPoint, 883, 4.22, 5869)), false,
                             "≈883 K"},
                    CellCase{"AntiquityAtTheEarlyEnd", TColorBy::DiscoveryYear, 79, scaleColor(0), false, "Altertum"},
                    CellCase{"StateOfIronAtRoomTemperature", TColorBy::State, 26, stateColor(TMatterState::Solid),
                             false, nullptr},
                    CellCase{"StateUnknownHatched", TColorBy::State, 110, kNoValueColor, true, nullptr}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    int element;
    double kelvin;
    TMatterState state;
};
// Found by lookup in the namespace of StateCase, so that failures show the case name.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
class States : public testing::TestWithParam<StateCase> {};

TEST_P(States, FollowMeltingAndBoilingPoints)
{
    const StateCase& c = GetParam();
    EXPECT_EQ(StateAt(props(), c.element, c.kelvin), c.state);
}

// The cases cover both limits and missing data. At 1811 K iron already counts as liquid, so the
// limit belongs to the upper state. Carbon goes from solid to gas without a liquid range. A
// missing point makes the state unknown only where it is needed: tennessine is unknown at 298 K
// but gas at 1000 K, above its boiling point of 883 K, and fermium is solid at 298 K but unknown
// at 2000 K.
INSTANTIATE_TEST_SUITE_P(
    Temperatures, States,
    testing::Values(StateCase{"IronSolid", 26, 298, TMatterState::Solid},
                    StateCase{"IronLiquidAtItsMeltingPoint", 26, 1811, TMatterState::Liquid},
                    StateCase{"IronGas", 26, 3134, TMatterState::Gas},
                    StateCase{"MercuryLiquid", 80, 298, TMatterState::Liquid},
                    StateCase{"MercurySolidInTheCold", 80, 200, TMatterState::Solid},
                    StateCase{"OxygenGas", 8, 298, TMatterState::Gas},
                    StateCase{"OxygenLiquid", 8, 70, TMatterState::Liquid},
                    StateCase{"HeliumNeverSolidAtNormalPressure", 2, 0, TMatterState::Liquid},
                    StateCase{"CarbonSolidBelowSublimation", 6, 3900, TMatterState::Solid},
                    StateCase{"CarbonGasAboveSublimation", 6, 4000, TMatterState::Gas},
                    StateCase{"ArsenicSublimes", 33, 1000, TMatterState::Gas},
                    StateCase{"TennessUnknownMeltingPoint", 117, 298, TMatterState::Unknown},
                    StateCase{"TennessGasAboveItsPredictedBoilingPoint", 117, 1000, TMatterState::Gas},
                    StateCase{"FermiumSolidBelowItsEstimate", 100, 298, TMatterState::Solid},
                    StateCase{"FermiumUnknownWithoutABoilingPoint", 100, 2000, TMatterState::Unknown},
                    StateCase{"DarmstadtiumUnknown", 110, 298, TMatterState::Unknown}),
    [](const testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST(Discovery, KnownElementsAtAFewYears)
{
    struct Case {
        int year;
        int known;  // elements known in that year
    };
    // Twelve elements have no year (antiquity); phosphorus came in 1669,
    // tenness last in 2010.
    for (const Case& c : {Case{kDiscoveryAntiquityYear, 12}, Case{1668, 12}, Case{1669, 13}, Case{2009, 117},
                          Case{2010, 118}}) {
        int known = 0;
        for (int n = 1; n <= kPropertyElementCount; ++n)
            known += DiscoveredBy(props(), n, c.year) ? 1 : 0;
        EXPECT_EQ(known, c.known) << c.year;
    }
    EXPECT_TRUE(DiscoveredBy(props(), 79, kDiscoveryAntiquityYear)) << "gold";
    EXPECT_FALSE(DiscoveredBy(props(), 8, 1773)) << "oxygen";
    EXPECT_TRUE(DiscoveredBy(props(), 8, 1774)) << "oxygen";
    // Zero is no element and stays undiscovered however late the year is.
    EXPECT_FALSE(DiscoveredBy(props(), 0, 3000));
    // The cell's fading is the reverse of DiscoveredBy: oxygen is normal in 1774 and faded in
    // 1773.
    EXPECT_FALSE(CellColoring({TColorBy::Discovery, 298, 1774}, 8).faded);
    EXPECT_TRUE(CellColoring({TColorBy::Discovery, 298, 1773}, 8).faded);
}

TEST(ColoringKeys, NamesRoundTripAndCaptionsAreGerman)
{
    // Runs over all enumerators by number, which needs the values to be contiguous from 0 to
    // kColorByCount - 1. A new colouring without a key of its own fails here.
    for (int i = 0; i < kColorByCount; ++i)
        EXPECT_EQ(colorByOfKey(colorByKey(TColorBy(i))), TColorBy(i));
    // An unknown key yields no value rather than falling back to a default colouring.
    EXPECT_EQ(colorByOfKey(u"category"), std::nullopt);
    EXPECT_EQ(colorByCaption(TColorBy::Category), QStringLiteral("Elementkategorie"));
    EXPECT_EQ(colorByCaption(TColorBy::Electronegativity), QStringLiteral("Elektronegativität (Pauling)"));
    EXPECT_EQ(colorByCaption(TColorBy::State), QStringLiteral("Aggregatzustand bei …"));
    EXPECT_EQ(colorByCaption(TColorBy::Discovery), QStringLiteral("Entdeckung bis …"));
    // 298 - 273.15 = 24.85, written with a decimal comma.
    EXPECT_EQ(temperatureCaption(298), QStringLiteral("298 K (24,85 °C)"));
    EXPECT_EQ(temperatureCaption(0), QStringLiteral("0 K (-273,15 °C)"));
    EXPECT_EQ(discoveryYearCaption(kDiscoveryAntiquityYear), QStringLiteral("Altertum"));
    EXPECT_EQ(discoveryYearCaption(1800), QStringLiteral("1800"));
}

TEST(ColoredCell, HatchesMissingValuesFadesUndiscoveredOnesAndShowsTheValue)
{
    RecordingCanvas canvas;
    TStandardElementGraphics g(&canvas, clBtnFace);
    TChemicalElementData data;
    data.Symbol = QStringLiteral("Ne");
    data.AtomicNumber = QStringLiteral("10");
    data.Name = QStringLiteral("Neon");
    data.AtomicMass = QStringLiteral("20,1797 u");
    const TRect cell{0, 0, 80, 80};

    // The marks are, in this order, hatched, faded and the text that takes the place of the mass.
    // Each SetMarks replaces the whole set, so the hatch and the text are gone in the next round.
    g.SetMarks({true, false, QStringLiteral("2,20")});
    g.Paint(data, cell);
    const auto hatch = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                    [](const auto& call) { return call.op == Op::Hatch; });
    ASSERT_NE(hatch, canvas.calls.end());
    EXPECT_TRUE(canvas.findText(QStringLiteral("2,20")));
    EXPECT_FALSE(canvas.findText(QStringLiteral("20,1797 u")));
    // Both sides are indexes into the call list; the hatch must come first, or it would cover the
    // symbol.
    EXPECT_LT(hatch - canvas.calls.begin(), canvas.findText(QStringLiteral("Ne")) - canvas.calls.data())
        << "the texts stand on the hatch";

    canvas.clear();
    g.SetMarks({false, true, std::nullopt});
    g.Paint(data, cell);
    EXPECT_TRUE(canvas.findText(QStringLiteral("20,1797 u")));
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls.back().op, Op::Veil) << "the veil covers frame and texts";
    // The veil has the colour of the table's background, so the cell fades towards its
    // surroundings. It has to be the last call, since anything painted later would stand out
    // unfaded.
    EXPECT_EQ(canvas.calls.back().brush, clBtnFace);

    canvas.clear();
    g.SetMarks({});
    g.Paint(data, cell);
    for (const auto& call : canvas.calls)
        EXPECT_TRUE(call.op != Op::Hatch && call.op != Op::Veil);
}

TEST(ColoredTable, PaintersFollowTheColouringAndOnlyChangedCellsArePaintedAgain)
{
    RecordingCanvas canvas;
    canvas.setPersistent(true);
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetSize(926, 544);
    table.Draw();
    // Remembered before any colouring is set, because the discovery filter is expected to keep the
    // category colours and only fade cells.
    const TColor ironCategory = table.GetElement(26)->Graphics()->Color;

    table.SetColoring({TColorBy::Density, 298, 2000});
    EXPECT_EQ(table.GetElement(76)->Graphics()->Color, scaleColor(1));
    table.SetColoring({TColorBy::Discovery, 298, 1774});
    EXPECT_EQ(table.GetElement(26)->Graphics()->Color, ironCategory);
    // Brings the persistent canvas up to date with 1774. Without it the next Draw would also
    // repaint what the earlier colourings changed, and the count would not match.
    table.Draw();

    // Moving the year on by one paints only the cells whose state changed.
    canvas.clear();
    table.SetColoring({TColorBy::Discovery, 298, 1775});
    table.Draw();
    int frames = 0;
    // A painted cell has one RoundRect as its frame, so the frames count the cells. The number
    // expected is that of the elements whose answer from DiscoveredBy differs between the two
    // years.
    for (const auto& call : canvas.calls)
        frames += call.op == Op::RoundRect ? 1 : 0;
    int changed = 0;
    for (int n = 1; n <= kPropertyElementCount; ++n)
        changed += DiscoveredBy(props(), n, 1775) != DiscoveredBy(props(), n, 1774) ? 1 : 0;
    EXPECT_EQ(frames, changed);

    // The default value stands for colouring by category, so osmium must lose its scale colour
    // again.
    table.SetColoring({});
    EXPECT_EQ(table.GetElement(76)->Graphics()->Color, table.GetElement(76)->Graphics()->GetCategoryColor(
                                                            table.GetElement(76)->Data()));
}

TEST(ColoringKey, ShowsTheScaleWithItsEndsUnitAndNoValue)
{
    const TRect area{146, 57, 634, 190};
    RecordingCanvas canvas;
    ASSERT_TRUE(PaintColoringLegend(canvas, area, {TColorBy::Density, 298, 2000}, DefaultCategoryColors(), clBtnFace));
    for (const char* text : {"Dichte in g/cm³, logarithmisch", "0,00008994", "22,57", "keine Angabe"})
        EXPECT_TRUE(canvas.findText(QString::fromUtf8(text))) << text;
    // The key must leave the canvas at font size 8, whatever sizes it tried for its own texts.
    EXPECT_EQ(canvas.fontSize(), 8);

    canvas.clear();
    // The heading takes the temperature from the context: 1000 - 273.15 = 726.85.
    ASSERT_TRUE(PaintColoringLegend(canvas, area, {TColorBy::State, 1000, 2000}, DefaultCategoryColors(), clBtnFace));
    for (const char* text : {"Aggregatzustand bei 1000 K (726,85 °C)", "fest", "flüssig", "gasförmig", "unbekannt"})
        EXPECT_TRUE(canvas.findText(QString::fromUtf8(text))) << text;

    canvas.clear();
    ASSERT_TRUE(PaintColoringLegend(canvas, area, {TColorBy::DiscoveryYear, 298, 2000}, DefaultCategoryColors(),
                                    clBtnFace));
    EXPECT_TRUE(canvas.findText(QStringLiteral("Altertum")));
    EXPECT_TRUE(canvas.findText(QStringLiteral("2010")));

    canvas.clear();
    // An area of 60 x 20 cannot hold the key. The function reports that with false and must decide
    // it before painting any text, so that no fragment remains.
    EXPECT_FALSE(PaintColoringLegend(canvas, {0, 0, 60, 20}, {TColorBy::Density, 298, 2000}, DefaultCategoryColors(),
                                     clBtnFace));
    EXPECT_TRUE(canvas.texts().empty()) << "a key that does not fit is left out whole";
}

}

namespace {

// A canvas with only the plain operations, which counts the pixels filled.
class PlainCanvas final : public Canvas {
public:
    void setPenColor(TColor color) override { m_pen = color; }
    TColor penColor() const override { return m_pen; }
    void setBrushColor(TColor color) override { m_brush = color; }
    TColor brushColor() const override { return m_brush; }
    void setFontSize(int) override {}
    int fontSize() const override { return 8; }
    void setFontColor(TColor) override {}
    TColor fontColor() const override { return clBlack; }
    void setFontName(const QString&) override {}
    QString fontName() const override { return {}; }
    // Adds up areas and notes the brush in force. The sum equals the number of painted pixels only
    // as long as the rectangles do not overlap.
    void rectangle(const TRect& r) override { filled += r.width() * r.height(); colors.insert(m_brush); }
    void roundRect(const TRect&, int, int) override {}
    void frameRoundRect(const TRect&, int, int) override {}
    void textOut(int, int, const QString&) override {}
    void textRect(const TRect&, const QString&, TextAlign) override {}
    void textOutClipped(int, int, const QString&, const TRect&) override {}
    int textWidth(const QString&) override { return 0; }
    int textHeight(const QString&) override { return 0; }

    int filled = 0;
    std::set<TColor> colors;

private:
    TColor m_pen = clBlack, m_brush = clWhite;
};

}

TEST(PlainCanvas, HatchesAndVeilsPixelByPixelAndKeepsItsColours)
{
    const TRect r{10, 10, 70, 70};  // 3600 pixels
    PlainCanvas canvas;
    canvas.setPenColor(clGray);
    canvas.setBrushColor(clLime);
    canvas.hatchRoundRect(r, 10, 10);
    // 60 x 60 = 3600 pixels, and a sixth of that is 600, so the corner radius of 10 takes no
    // pixels away.
    EXPECT_EQ(canvas.filled, 600) << "one diagonal in six";
    // The lines are in the pen's colour, although rectangle() fills with the brush. The brush
    // therefore has to be changed for the hatch and put back afterwards, which the next two checks
    // confirm.
    EXPECT_EQ(canvas.colors, std::set<TColor>{clGray});
    EXPECT_EQ(canvas.penColor(), clGray);
    EXPECT_EQ(canvas.brushColor(), clLime);
    // The veil covers a share of the pixels in a pattern, so a percentage is met only roughly. 70
    // percent gives two thirds, about 2400 pixels and not 2520; the tolerance of 40 is narrow
    // enough to tell these apart.
    for (auto [percent, share] : {std::pair{70, 2.0 / 3}, std::pair{50, 0.5}, std::pair{100, 1.0}, std::pair{0, 0.0}}) {
        // The counter runs on between calls, so it starts afresh for each percentage.
        canvas.filled = 0;
        canvas.veilRect(r, clWhite, percent);
        EXPECT_NEAR(canvas.filled, 3600 * share, 40) << percent;
    }
}
