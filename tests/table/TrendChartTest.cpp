/*
 * Lays a trend chart over the built-in element table and paints it on a canvas that records its
 * calls instead of drawing. The tests choose a property, ask the chart for its points and ticks,
 * and look for the matching ellipses, lines and texts among the recorded calls. Positions are
 * compared with one another rather than with fixed pixels. A change of property or scale shows in
 * the recorded calls only after another paint().
 */
#include "core/table/TrendChart.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Op = RecordingCanvas::Op;

class Chart : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(nullptr, clBtnFace, loBuiltIn);
        // The chart gets a plain pointer to the table. The table is declared before the chart and
        // so is destroyed after it.
        chart = std::make_unique<TTrendChart>(table.get());
        chart->SetSize(900, 500);
    }
    void paint()
    {
        // Drops the calls of an earlier paint, which would otherwise be counted again.
        canvas.clear();
        chart->Paint(canvas);
    }
    std::vector<RecordingCanvas::Call> ellipses() const
    {
        std::vector<RecordingCanvas::Call> found;
        std::copy_if(canvas.calls.begin(), canvas.calls.end(), std::back_inserter(found),
                     [](const auto& call) { return call.op == Op::Ellipse; });
        return found;
    }
    // @return whether a line of the data's colour joins the two points.
    bool joined(const TTrendChart::Point& a, const TTrendChart::Point& b) const
    {
        // Compares the kind of call and the end points in drawing order, so a line drawn from b to
        // a does not match.
        return std::any_of(canvas.calls.begin(), canvas.calls.end(), [&](const auto& call) {
            return call.op == Op::Line && call.rect == TRect{a.x, a.y, b.x, b.y};
        });
    }
    std::unique_ptr<TPerodicTable> table;
    std::unique_ptr<TTrendChart> chart;
    RecordingCanvas canvas;
};

TEST_F(Chart, UnknownValuesAreLeftOutAndBreakTheLineOfTheirPeriod)
{
    chart->SetProperty(TElementProperty::Electronegativity);
    EXPECT_FALSE(chart->Logarithmic());
    paint();
    // Helium, neon and argon have no Pauling electronegativity.
    for (const int n : {2, 10, 18})
        EXPECT_FALSE(chart->PointOf(n)) << n;
    // One ellipse for each point: an element without a value gets no marker either.
    EXPECT_EQ(ellipses().size(), chart->Points().size());
    // PointOf() gives nothing for an element without a value, so these dereferences rely on the
    // six elements having one.
    const auto lithium = *chart->PointOf(3), beryllium = *chart->PointOf(4), fluorine = *chart->PointOf(9);
    const auto sodium = *chart->PointOf(11), chlorine = *chart->PointOf(17), potassium = *chart->PointOf(19);
    EXPECT_TRUE(joined(lithium, beryllium));
    EXPECT_FALSE(joined(fluorine, sodium)) << "periods are not joined";
    EXPECT_FALSE(joined(chlorine, potassium)) << "no line over argon's gap";
    // Every line of the data joins two neighbours of one period.
    const auto& points = chart->Points();
    for (const auto& call : canvas.calls) {
        if (call.op != Op::Line)
            continue;
        // The recorded line is traced back to elements by its exact end points. A line with an end
        // that is no data point, as an axis may have, is passed over below.
        const auto a = std::find_if(points.begin(), points.end(),
                                    [&](const auto& p) { return p.x == call.rect.Left && p.y == call.rect.Top; });
        const auto b = std::find_if(points.begin(), points.end(),
                                    [&](const auto& p) { return p.x == call.rect.Right && p.y == call.rect.Bottom; });
        if (a == points.end() || b == points.end())
            continue;
        // A line from chlorine (17) to potassium (19) across argon's gap would fail here, and so
        // would one from fluorine (9) to sodium (11).
        EXPECT_EQ(b->atomicNumber, a->atomicNumber + 1);
        EXPECT_EQ(a->period, b->period);
    }
    // Higher values stand higher: fluorine (3,98) above lithium (0,98).
    EXPECT_LT(fluorine.y, lithium.y);
    EXPECT_LT(lithium.x, beryllium.x);
    EXPECT_TRUE(canvas.findText(QStringLiteral("Ordnungszahl")));
    EXPECT_TRUE(canvas.findText(QStringLiteral("Elektronegativität (Pauling)")));
    EXPECT_TRUE(canvas.findText(QStringLiteral("Periode 4")));
}

TEST_F(Chart, ALogarithmicAxisHasItsDecadesAndAUnit)
{
    chart->SetProperty(TElementProperty::Density);
    ASSERT_TRUE(chart->Logarithmic()) << "density spans more than two decades";
    paint();
    QStringList labels;
    for (const auto& tick : chart->Ticks())
        labels << tick.label;
    // Eight decades from 10^-5 to 10^2. Hydrogen's 0,00008994 is below 0,0001, so the axis has to
    // start one decade lower, at 0,00001.
    EXPECT_EQ(labels, QStringList({"0,00001", "0,0001", "0,001", "0,01", "0,1", "1", "10", "100"}));
    EXPECT_TRUE(canvas.findText(QStringLiteral("Dichte in g/cm³ (logarithmisch)")));
    // The decades are evenly spaced, and hydrogen's 0,00008994 lies just below 0,0001.
    const auto& ticks = chart->Ticks();
    // The gap between the first two ticks is the measure, so the loop starts with the second gap;
    // one pixel is allowed for rounding.
    for (std::size_t i = 2; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i - 1].y - ticks[i].y, ticks[0].y - ticks[1].y, 1);
    const auto hydrogen = *chart->PointOf(1);
    EXPECT_GT(hydrogen.y, ticks[1].y);
    EXPECT_LT(hydrogen.y, ticks[0].y);
    for (const auto& tick : ticks)
        EXPECT_TRUE(canvas.findText(tick.label)) << qPrintable(tick.label);

    chart->SetLogarithmic(false);
    EXPECT_EQ(chart->Ticks().front().label, QStringLiteral("0"));
    // On a chart 500 pixels high, densities this small come to far less than one pixel, so both
    // points round to the same y.
    EXPECT_EQ(chart->PointOf(1)->y, chart->PointOf(2)->y) << "on a linear axis both gases lie on zero";
}

TEST_F(Chart, PointsAreFoundUnderThePointerAndNamedWithTheirValue)
{
    chart->SetProperty(TElementProperty::Density);
    const auto iron = *chart->PointOf(26);
    EXPECT_EQ(chart->PointAt(iron.x, iron.y), 26);
    // Two pixels beside the point still hit it; 40 pixels below it nothing does, and 0 says so.
    EXPECT_EQ(chart->PointAt(iron.x + 2, iron.y - 2), 26);
    EXPECT_EQ(chart->PointAt(iron.x, iron.y + 40), 0);
    EXPECT_EQ(chart->PointText(26), QStringLiteral("Eisen (Fe): 7,874 g/cm³"));
    EXPECT_EQ(chart->PointText(1), QStringLiteral("Wasserstoff (H): 0,00008994 g/cm³, Gas bei 0 °C und 101,325 kPa"));
    // The boundaries: 2 ends the first period, 3 begins the second, 118 ends the seventh, and a
    // number beyond the table gives 0.
    EXPECT_EQ(TTrendChart::PeriodOf(2), 1);
    EXPECT_EQ(TTrendChart::PeriodOf(3), 2);
    EXPECT_EQ(TTrendChart::PeriodOf(118), 7);
    EXPECT_EQ(TTrendChart::PeriodOf(119), 0);
}

}  // namespace
