/*
 * Paints the key that belongs to the current colouring, and builds the texts for it.
 * PaintColoringLegend hands categories and discovery over to PaintColorLegend; for the rest it
 * picks stateKey or scaleKey, which share one signature, and tries them from the largest font size
 * down. Both measure with whatever size the canvas has at the call, so the size must be set before
 * each attempt. Both take their heading from ColoringLegendCaption, and scaleKey takes the texts
 * beside its bar from ColoringScaleEnds, which searches the built-in property table for the
 * extreme elements.
 */
#include "core/table/ColoringLegend.h"

#include "core/platform/Canvas.h"
#include "core/table/ColorLegend.h"

#include <algorithm>

namespace {
// As the category key: space towards the cells, whose highlight frame reaches
// 2 pixels beyond them, and the same range of sizes.
constexpr int kMargin = 6;
constexpr int kGap = 6;
constexpr int kLineGap = 3;
constexpr int kLargestSize = 8;
constexpr int kSmallestLegibleSize = 6;
constexpr int kCaptionFontSize = 8;
constexpr int kSmallestBarWidth = 60;
constexpr int kBarSlices = 64;
constexpr int kHatchEllipse = 0;
constexpr std::array<TMatterState, 4> kStates = {TMatterState::Solid, TMatterState::Liquid, TMatterState::Gas,
                                                 TMatterState::Unknown};

const QString kNoValue = QStringLiteral("keine Angabe");

// @return the element with the smallest or largest value of the property.
int extremeElement(const TElementProperties& table, TElementProperty property, bool largest)
{
    // 0 stands for no element yet, and is also the result when no element has a value. Elements
    // without a value are skipped, and the comparison is strict, so among equal values the lowest
    // atomic number wins.
    int best = 0;
    for (int n = 1; n <= kPropertyElementCount; ++n) {
        const auto v = table.value(n, property).value;
        if (!v)
            continue;
        const auto current = best ? table.value(best, property).value : std::nullopt;
        if (!current || (largest ? *v > *current : *v < *current))
            best = n;
    }
    return best;
}

void swatch(Canvas& c, const TRect& r, TColor fill, bool hatched)
{
    c.setPenColor(clBlack);
    c.setBrushColor(fill);
    c.rectangle(r);
    // The hatch stays one pixel inside the rectangle, so that the black outline remains whole. The
    // pen goes back to black for the caller.
    if (hatched) {
        c.setPenColor(kNoValueHatchColor);
        c.hatchRoundRect({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kHatchEllipse, kHatchEllipse);
        c.setPenColor(clBlack);
    }
}

struct KeyText {
    QString text;
    int width;
};

// Lays out and, with draw set, paints a key of one heading line and one line
// of parts at the font size. @return false when it does not fit the area.
bool scaleKey(Canvas& c, const TRect& inner, const TTableColoring& coloring, TColor background, bool draw)
{
    const QString heading = ColoringLegendCaption(coloring);
    const auto [low, high] = ColoringScaleEnds(coloring);
    const int th = c.textHeight(QStringLiteral("Ag"));
    const int box = std::max(4, th - 4);
    const int lowWidth = c.textWidth(low), highWidth = c.textWidth(high);
    const int noValueWidth = box + kGap / 2 + c.textWidth(kNoValue);
    // Everything on the line except the bar: the two end texts with a gap on each side of the bar,
    // then a double gap and the "keine Angabe" swatch with its caption.
    const int fixed = lowWidth + highWidth + 2 * kGap + kGap * 2 + noValueWidth;
    // The bar takes the room that is left, up to 240 pixels. With 200 pixels fixed, an inner width
    // of 400 gives a bar of 200, and one of 600 still gives 240. A width of 250 leaves 50, below
    // the minimum of 60, so the key does not fit. Texts that are too wide by themselves make this
    // negative and fail the same test.
    const int barWidth = std::min(inner.width() - fixed, 4 * kSmallestBarWidth);
    const int height = 2 * th + kLineGap;
    if (c.textWidth(heading) > inner.width() || barWidth < kSmallestBarWidth || height > inner.height())
        return false;
    if (!draw)
        return true;
    const int lineWidth = fixed + barWidth;
    const int left = inner.Left + (inner.width() - lineWidth) / 2;
    const int top = inner.Top + (inner.height() - height) / 2;
    c.setBrushColor(background);
    c.setFontColor(clBlack);
    c.textRect({left, top, left + c.textWidth(heading), top + th}, heading, Canvas::TextAlign::Left);
    const int y = top + th + kLineGap;
    int x = left;
    c.textRect({x, y, x + lowWidth, y + th}, low, Canvas::TextAlign::Left);
    x += lowWidth + kGap;
    const TRect bar{x, y + (th - box) / 2, x + barWidth, y + (th - box) / 2 + box};
    // Each slice starts where the one before it ended, because both edges come from the same
    // rounded-down formula: in a bar of 240 pixels the first edges are 0, 3, 7 and 11, and the
    // last is exactly 240. Adding up a rounded slice width would leave part of the bar unpainted.
    // The colour is that of the slice's middle, from 0.5 / 64 to 63.5 / 64.
    for (int i = 0; i < kBarSlices; ++i) {
        const int from = bar.Left + bar.width() * i / kBarSlices;
        const int to = bar.Left + bar.width() * (i + 1) / kBarSlices;
        const TColor color = scaleColor((i + 0.5) / kBarSlices);
        // The pen takes the slice's colour too, or outlines would show between the slices.
        c.setPenColor(color);
        c.setBrushColor(color);
        c.rectangle({from, bar.Top, to, bar.Bottom});
    }
    // The frame comes after the slices, which would otherwise paint over it.
    c.setPenColor(clBlack);
    c.frameRoundRect(bar, 0, 0);
    x = bar.Right + kGap;
    c.setBrushColor(background);
    c.textRect({x, y, x + highWidth, y + th}, high, Canvas::TextAlign::Left);
    x += highWidth + 2 * kGap;
    swatch(c, {x, bar.Top, x + box, bar.Bottom}, kNoValueColor, true);
    x += box + kGap / 2;
    c.setBrushColor(background);
    c.textRect({x, y, x + c.textWidth(kNoValue), y + th}, kNoValue, Canvas::TextAlign::Left);
    return true;
}

// Counterpart of scaleKey for the state of matter, with the same contract: without draw it only
// tells whether the key fits, and it paints nothing when it does not. Its line has no part that
// can stretch, so the captions alone decide the width.
bool stateKey(Canvas& c, const TRect& inner, const TTableColoring& coloring, TColor background, bool draw)
{
    const QString heading = ColoringLegendCaption(coloring);
    const int th = c.textHeight(QStringLiteral("Ag"));
    const int box = std::max(4, th - 4);
    int lineWidth = 0;
    for (const TMatterState state : kStates)
        lineWidth += box + kGap / 2 + c.textWidth(stateCaption(state)) + 2 * kGap;
    // The loop added a gap after the last state as well, where nothing follows.
    lineWidth -= 2 * kGap;
    const int height = 2 * th + kLineGap;
    const int width = std::max(lineWidth, c.textWidth(heading));
    if (width > inner.width() || height > inner.height())
        return false;
    if (!draw)
        return true;
    const int left = inner.Left + (inner.width() - width) / 2;
    const int top = inner.Top + (inner.height() - height) / 2;
    c.setBrushColor(background);
    c.setFontColor(clBlack);
    c.textRect({left, top, left + c.textWidth(heading), top + th}, heading, Canvas::TextAlign::Left);
    const int y = top + th + kLineGap;
    int x = left;
    for (const TMatterState state : kStates) {
        const TRect r{x, y + (th - box) / 2, x + box, y + (th - box) / 2 + box};
        swatch(c, r, stateColor(state), state == TMatterState::Unknown);
        x = r.Right + kGap / 2;
        const QString text = stateCaption(state);
        // The swatch left its fill colour in the brush, so the background is set again before the
        // caption.
        c.setBrushColor(background);
        c.textRect({x, y, x + c.textWidth(text), y + th}, text, Canvas::TextAlign::Left);
        x += c.textWidth(text) + 2 * kGap;
    }
    return true;
}
}

QString ColoringLegendCaption(const TTableColoring& coloring)
{
    if (coloring.By == TColorBy::State)
        return QStringLiteral("Aggregatzustand bei %1").arg(temperatureCaption(coloring.StateTemperature));
    // Choices that stand for no property have no heading; the state of matter was dealt with
    // above.
    const auto property = colorByProperty(coloring.By);
    if (!property)
        return {};
    const TElementPropertyInfo& info = propertyInfo(*property);
    QString caption = info.name;
    if (!info.unit.isEmpty())
        caption += QStringLiteral(" in ") + info.unit;
    if (info.logarithmic)
        caption += QStringLiteral(", logarithmisch");
    return caption;
}

std::pair<QString, QString> ColoringScaleEnds(const TTableColoring& coloring)
{
    const auto property = colorByProperty(coloring.By);
    if (!property)
        return {};
    const TElementProperties& table = TElementProperties::builtIn();
    // Turns an element number from extremeElement into the text at the scale's end; 0, for no
    // element, reads "keine Angabe". The unit is dropped because the heading already names it.
    const auto withoutUnit = [&](int n) {
        if (n == 0)
            return kNoValue;
        QString text = table.formatValue(n, *property);
        const QString& unit = propertyInfo(*property).unit;
        // The blank before the unit is tested and removed with it, so "3,5 g/cm³" becomes "3,5".
        // This comes before the bracket test, which needs the closing bracket at the very end.
        if (!unit.isEmpty() && text.endsWith(QLatin1Char(' ') + unit))
            text.chop(unit.size() + 1);
        // A mass number stands for a value like any other at the scale's end.
        if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
            text = text.mid(1, text.size() - 2);
        return text;
    };
    QString low = withoutUnit(extremeElement(table, *property, false));
    // The low end of the discovery years is a word in place of the smallest value found; the high
    // end stays a formatted value.
    if (*property == TElementProperty::DiscoveryYear)
        low = QStringLiteral("Altertum");
    return {low, withoutUnit(extremeElement(table, *property, true))};
}

bool PaintColoringLegend(Canvas& canvas, const TRect& area, const TTableColoring& coloring,
                         const TCategoryColors& colors, TColor background)
{
    if (coloring.By == TColorBy::Category || coloring.By == TColorBy::Discovery)
        return PaintColorLegend(canvas, area, colors, background);
    const TRect inner{area.Left + kMargin, area.Top + kMargin, area.Right - kMargin, area.Bottom - kMargin};
    const auto key = coloring.By == TColorBy::State ? stateKey : scaleKey;
    bool drawn = false;
    if (!inner.isEmpty()) {
        // The first size that fits ends the loop. The call without draw only measures, and the
        // second call measures again and paints.
        for (int size = kLargestSize; size >= kSmallestLegibleSize && !drawn; --size) {
            canvas.setFontSize(size);
            if (key(canvas, inner, coloring, background, false))
                drawn = key(canvas, inner, coloring, background, true);
        }
    }
    // Reached whether or not a key was drawn, so the canvas is left in the same state as by
    // PaintColorLegend.
    canvas.setFontSize(kCaptionFontSize);
    canvas.setFontColor(clBlack);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(background);
    return drawn;
}
