/*
 * Lays out and paints one element property against the atomic number. Every setter that affects
 * the geometry ends in Layout, which works out the plot area, the value range, the ticks and the
 * points in pixels. Paint, PointAt and PointOf only read those results, so what is drawn and what
 * the pointer finds agree. XOf and YOf are the shared mapping from values to pixels and depend on
 * the plot area and range being set first.
 */
#include "core/table/TrendChart.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Canvas.h"
#include "core/table/PeriodicTable.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The closing 119 lets period p always run from entry p - 1 up to, but not including, entry p.
constexpr int kElements = 118;
// The first atomic number of each period, and one past the last element.
constexpr std::array<int, 8> kPeriodStarts = {1, 3, 11, 19, 37, 55, 87, 119};

constexpr int kFontSize = 8;
// The margins hold the texts around the plot: value labels on the left, the title above, atomic
// numbers and the axis name below.
constexpr int kMarginLeft = 64;
constexpr int kMarginRight = 16;
constexpr int kMarginTop = 24;
constexpr int kMarginBottom = 40;
constexpr int kTickLength = 4;
constexpr int kPointRadius = 3;
constexpr int kHitRadius = 6;
// Room at the top of the bands for the periods' numbers, above the highest value.
constexpr int kBandLabelStrip = 18;

constexpr TColor kBackground = clWhite;
constexpr TColor kBandLight = rgbColor(0xFF, 0xFF, 0xFF);
constexpr TColor kBandDark = rgbColor(0xEE, 0xF1, 0xF6);
constexpr TColor kAxis = rgbColor(0x40, 0x40, 0x40);
constexpr TColor kGrid = rgbColor(0xD8, 0xD8, 0xD8);
constexpr TColor kLine = rgbColor(0x1F, 0x5A, 0x96);
constexpr TColor kPoint = rgbColor(0x1F, 0x5A, 0x96);
constexpr TColor kChosen = rgbColor(0xD6, 0x27, 0x28);
constexpr TColor kText = clBlack;

// Writes a decimal comma and no thousands separator, so 1000 stays "1000".
QString germanNumber(double value, int decimals)
{
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(value, 'f', std::max(decimals, 0));
}

// Steps of 1, 2 or 5 times a power of ten, about `count` of them over the span.
double niceStep(double span, int count)
{
    // The span must be above zero for the logarithm. A span of 3.3 in 5 steps gives 0.66, whose
    // power of ten is 0.1; 0.1, 0.2 and 0.5 are too small, so the step is 1.
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power)
            return m * power;
    return 10.0 * power;
}

// Finds the decimals that show a step in full: 0.2 needs 1 and 0.05 needs 2. The small subtraction
// keeps a rounding error in the logarithm of 0.1 from adding another.
int decimalsOf(double step)
{
    return step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
}
}

TTrendChart::TTrendChart(const TPerodicTable* table) : m_table(table)
{
    // Sets the scale that belongs to the default property and makes the first layout, still at
    // size 0 by 0.
    SetProperty(m_property);
}

int TTrendChart::PeriodOf(int atomicNumber)
{
    if (atomicNumber < 1 || atomicNumber > kElements)
        return 0;
    // Element 26 is not below 3, 11 or 19 but is below 37, entry 4, so its period is 4.
    for (std::size_t p = 1; p < kPeriodStarts.size(); ++p)
        if (atomicNumber < kPeriodStarts[p])
            return int(p);
    return 0;
}

void TTrendChart::SetProperty(TElementProperty property)
{
    m_property = property;
    // Overwrites an earlier SetLogarithmic, so a forced axis has to be set after the property.
    m_logarithmic = propertyInfo(property).logarithmic;
    Layout();
}

void TTrendChart::SetLogarithmic(bool logarithmic)
{
    m_logarithmic = logarithmic;
    Layout();
}

void TTrendChart::SetSize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    Layout();
}

QString TTrendChart::AxisTitle() const
{
    const TElementPropertyInfo& info = propertyInfo(m_property);
    if (info.unit.isEmpty())
        return info.name;
    return info.name + QStringLiteral(" in ") + info.unit;
}

// Gives each element an equal slot and returns its middle; half numbers give the slot borders. On
// a plot 590 wide a slot is 5 pixels: 0.5 falls on the left edge, 10.5 lies 50 pixels further
// right, and 118.5 falls on the right edge.
int TTrendChart::XOf(double atomicNumber) const
{
    const double w = m_plot.width();
    return m_plot.Left + int(std::lround((atomicNumber - 0.5) * w / kElements));
}

// Maps the low end of the range to the bottom row of the plot and the high end to just below the
// strip of period numbers. With the plot from 24 to 260 the span is 217, so they land on 259 and
// 42. A logarithmic axis has no place for zero or less.
std::optional<int> TTrendChart::YOf(double value) const
{
    double v = value, low = m_low, high = m_high;
    if (m_logarithmic) {
        if (value <= 0)
            return std::nullopt;
        v = std::log10(value);
        low = std::log10(m_low);
        high = std::log10(m_high);
    }
    const double fraction = high > low ? (v - low) / (high - low) : 0.5;
    const int span = std::max(1, m_plot.height() - 1 - kBandLabelStrip);
    return m_plot.Bottom - 1 - int(std::lround(fraction * span));
}

void TTrendChart::Layout()
{
    // The plot keeps at least one pixel each way, even in a chart smaller than its margins.
    m_plot = {kMarginLeft, kMarginTop, std::max(kMarginLeft + 1, m_width - kMarginRight),
              std::max(kMarginTop + 1, m_height - kMarginBottom)};
    const TElementProperties& properties = TElementProperties::builtIn();
    std::vector<std::pair<int, double>> known;
    for (int n = 1; n <= kElements; ++n) {
        const TPropertyValue v = properties.value(n, m_property);
        // Dropping values without a logarithm here is what allows the results of YOf to be used
        // unchecked below.
        if (v.value && (!m_logarithmic || *v.value > 0))
            known.emplace_back(n, *v.value);
    }
    m_ticks.clear();
    if (known.empty()) {
        m_low = m_logarithmic ? 1 : 0;
        m_high = m_logarithmic ? 10 : 1;
    } else {
        const auto [lo, hi] = std::minmax_element(known.begin(), known.end(),
                                                  [](const auto& a, const auto& b) { return a.second < b.second; });
        const double low = lo->second, high = hi->second;
        if (m_logarithmic) {
            const int first = int(std::floor(std::log10(low)));
            // The range covers whole powers of ten, at least one: values from 0.03 to 5 give 0.01
            // to 10, and values that are all 10 give 10 to 100.
            const int last = std::max(first + 1, int(std::ceil(std::log10(high))));
            m_low = std::pow(10.0, first);
            m_high = std::pow(10.0, last);
        } else {
            // Equal values have no span, so their size stands in for it, or 1 if that is larger.
            const double span = high > low ? high - low : std::max(std::abs(high), 1.0);
            const double step = niceStep(span, 5);
            m_low = std::floor(low / step) * step;
            m_high = std::ceil(high / step) * step;
            // Equal values that fall exactly on a step would leave the range empty.
            if (m_high <= m_low)
                m_high = m_low + step;
        }
    }
    if (m_logarithmic) {
        // Rounding recovers the whole exponents, which the logarithm may miss by a hair.
        for (int e = int(std::lround(std::log10(m_low))); e <= int(std::lround(std::log10(m_high))); ++e) {
            const double value = std::pow(10.0, e);
            m_ticks.push_back({value, *YOf(value), germanNumber(value, std::max(0, -e))});
        }
    } else {
        // Worked out afresh, as the range has grown to whole steps. Values from 1 to 11 give a
        // step of 2 and a range of 0 to 12, which then takes a step of 5 with ticks at 0, 5 and
        // 10.
        const double step = niceStep(m_high - m_low, 5);
        const int decimals = decimalsOf(step);
        // The extra half step keeps a last tick that added-up rounding has pushed slightly past
        // the end.
        for (double value = m_low; value <= m_high + step / 2; value += step) {
            // A tiny remainder where zero is meant would otherwise get into the label, perhaps
            // with a minus sign.
            const double shown = std::abs(value) < step / 2 ? 0.0 : value;
            m_ticks.push_back({shown, *YOf(shown), germanNumber(shown, decimals)});
        }
    }
    m_points.clear();
    // The points stay in ascending order of atomic number, which the joining of lines in Paint
    // relies on.
    for (const auto& [n, value] : known)
        m_points.push_back({n, value, PeriodOf(n), XOf(n), *YOf(value)});
}

// Paints from back to front: ground, bands, grid, axes, lines, points. A changed order would hide
// what lies beneath.
void TTrendChart::Paint(Canvas& c)
{
    if (m_width <= 0 || m_height <= 0)
        return;
    // The font is set first because the text sizes measured below depend on it.
    c.setFontName(QString());
    c.setFontSize(kFontSize);
    c.setFontColor(kText);
    c.setPenColor(kBackground);
    c.setBrushColor(kBackground);
    c.rectangle({0, 0, m_width, m_height});

    // The periods, as bands behind the points with their numbers on top.
    const int lineHeight = c.textHeight(QStringLiteral("0"));
    for (int p = 1; p < int(kPeriodStarts.size()); ++p) {
        const TRect band{XOf(kPeriodStarts[std::size_t(p - 1)] - 0.5), m_plot.Top,
                         XOf(kPeriodStarts[std::size_t(p)] - 0.5), m_plot.Bottom};
        const TColor fill = p % 2 ? kBandDark : kBandLight;
        c.setPenColor(fill);
        c.setBrushColor(fill);
        c.rectangle(band);
        const QString longLabel = QStringLiteral("Periode %1").arg(p);
        // A narrow band, such as that of period 1 with its two elements, gets the bare number, or
        // no label if even that is too wide.
        const QString label = c.textWidth(longLabel) + 4 <= band.width() ? longLabel : QString::number(p);
        if (c.textWidth(label) <= band.width())
            c.textOut(band.Left + (band.width() - c.textWidth(label)) / 2, m_plot.Top + 2, label);
    }

    // The value axis with its grid, and the title above it.
    c.setBrushColor(kBackground);
    for (const Tick& tick : m_ticks) {
        c.setPenColor(kGrid);
        c.line(m_plot.Left, tick.y, m_plot.Right - 1, tick.y);
        c.setPenColor(kAxis);
        c.line(m_plot.Left - kTickLength, tick.y, m_plot.Left - 1, tick.y);
        // Right-aligned, ending 2 pixels before the tick mark.
        c.textOut(m_plot.Left - kTickLength - 2 - c.textWidth(tick.label), tick.y - lineHeight / 2, tick.label);
    }
    const QString title = AxisTitle() + (m_logarithmic ? QStringLiteral(" (logarithmisch)") : QString());
    c.textOut(4, std::max(0, m_plot.Top - lineHeight - 6), title);

    // The atomic numbers below.
    c.setPenColor(kAxis);
    c.line(m_plot.Left, m_plot.Top, m_plot.Left, m_plot.Bottom - 1);
    c.line(m_plot.Left, m_plot.Bottom - 1, m_plot.Right - 1, m_plot.Bottom - 1);
    for (int n = 10; n <= kElements; n += 10) {
        const int x = XOf(n);
        c.line(x, m_plot.Bottom, x, m_plot.Bottom + kTickLength - 1);
        const QString label = QString::number(n);
        c.textOut(x - c.textWidth(label) / 2, m_plot.Bottom + kTickLength + 1, label);
    }
    // Unlabelled marks at the ends of the periods, between two elements.
    for (int p = 1; p < int(kPeriodStarts.size()); ++p) {
        const int x = XOf(kPeriodStarts[std::size_t(p)] - 0.5);
        c.line(x, m_plot.Bottom, x, m_plot.Bottom + kTickLength - 1);
    }
    const QString axis = QStringLiteral("Ordnungszahl");
    c.textOut(m_plot.Left + (m_plot.width() - c.textWidth(axis)) / 2, m_plot.Bottom + kTickLength + lineHeight + 3,
              axis);

    // Lines join neighbours of one period; an unknown value between them leaves a gap.
    c.setPenColor(kLine);
    for (std::size_t i = 1; i < m_points.size(); ++i) {
        const Point& a = m_points[i - 1];
        const Point& b = m_points[i];
        // Elements 10 and 11 follow each other but belong to different periods, so they are not
        // joined.
        if (a.period == b.period && b.atomicNumber == a.atomicNumber + 1)
            c.line(a.x, a.y, b.x, b.y);
    }
    for (const Point& point : m_points) {
        const bool chosen = point.atomicNumber == m_chosen;
        const int r = chosen ? kPointRadius + 2 : kPointRadius;
        c.setPenColor(chosen ? kChosen : kPoint);
        c.setBrushColor(chosen ? kChosen : kPoint);
        // The added 1 makes the box odd, 7 pixels for radius 3, and centres it on the point.
        c.ellipse({point.x - r, point.y - r, point.x + r + 1, point.y + r + 1});
    }
}

int TTrendChart::PointAt(int x, int y) const
{
    int best = 0;
    // One more than the squared radius, so a distance of exactly 6 pixels still counts: an offset
    // of (4, 4) gives 32 and hits, (5, 4) gives 41 and misses. Of equally near points the lower
    // atomic number wins.
    int bestDistance = kHitRadius * kHitRadius + 1;
    for (const Point& point : m_points) {
        const int d = (point.x - x) * (point.x - x) + (point.y - y) * (point.y - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = point.atomicNumber;
        }
    }
    return best;
}

// Returns a copy, which stays usable after the next layout.
std::optional<TTrendChart::Point> TTrendChart::PointOf(int atomicNumber) const
{
    for (const Point& point : m_points)
        if (point.atomicNumber == atomicNumber)
            return point;
    return std::nullopt;
}

// Reads the property data rather than the points, so it also works for an element that is not
// drawn.
QString TTrendChart::PointText(int atomicNumber) const
{
    const TElementProperties& properties = TElementProperties::builtIn();
    QString name = QStringLiteral("Element %1").arg(atomicNumber);
    // Without a table, or when it returns no element, the text begins with "Element 26" instead of
    // name and symbol.
    if (const TChemicalElement* element = m_table ? m_table->GetElement(atomicNumber) : nullptr)
        name = element->Data().Name + QStringLiteral(" (") + element->Data().Symbol + u')';
    QString text = name + QStringLiteral(": ") + properties.formatValue(atomicNumber, m_property);
    const QString notes = properties.formatNotes(atomicNumber, m_property);
    if (!notes.isEmpty())
        text += QStringLiteral(", ") + notes;
    return text;
}
