/*
 * Places and paints the key of the ten category colours, with a line of phase words under it.
 * Layout and painting are separate steps: LayoutColorLegend tries font sizes and column counts
 * through layoutAt, which measures on the canvas and yields finished rectangles, and
 * PaintColorLegend then walks through these. Order is the only link between an item and its
 * colour: items carry no slot number, so the captions, the category items and the colours passed
 * in must all run in the same slot order.
 */
#include "core/table/ColorLegend.h"

#include "core/platform/Canvas.h"

#include <algorithm>

namespace {

// Space kept free towards the neighbouring cells, whose highlight frame
// reaches 2 pixels beyond them.
constexpr int kMargin = 6;
constexpr int kSwatchGap = 4;
constexpr int kColumnGap = 10;
constexpr int kLineGap = 3;
constexpr int kLargestSize = 8;
constexpr int kSmallestLegibleSize = 6;
constexpr int kCaptionFontSize = 8;

const QString kPhaseCaption = QStringLiteral("Ordnungszahl:");

struct PhaseWord {
    QString text;
    TColor color;
};

std::array<PhaseWord, 3> phaseWords()
{
    return {{
        {QStringLiteral("gasförmig"), PhaseColor(u"gasförmig", clBlack)},
        {QStringLiteral("flüssig"), PhaseColor(u"flüssig", clBlack)},
        {QStringLiteral("fest"), PhaseColor(u"fest", clBlack)},
    }};
}

// Tries one font size with one number of columns. The size is set on the canvas first, because
// every width and height below is measured in it. Nothing is returned when the block is larger
// than inner in either direction.
std::optional<ColorLegendLayout> layoutAt(Canvas& canvas, const TRect& inner, int fontSize, int columns)
{
    canvas.setFontSize(fontSize);
    const auto& captions = LegendCategoryCaptions();
    const int textHeight = canvas.textHeight(QStringLiteral("Ag"));
    const int swatchSize = std::max(4, textHeight - 4);
    const int lineHeight = textHeight + kLineGap;

    int captionWidth = 0;
    for (const QString& caption : captions)
        captionWidth = std::max(captionWidth, canvas.textWidth(caption));
    const int columnWidth = swatchSize + kSwatchGap + captionWidth + kColumnGap;
    // Rounds up, so that a part-filled last row counts: ten categories in 4 columns give (10 + 3)
    // / 4 = 3 rows. The block is one row higher for the phase line, and no gap follows that last
    // line.
    const int categoryRows = (kCategoryColorCount + columns - 1) / columns;
    const int blockHeight = (categoryRows + 1) * lineHeight - kLineGap;

    const auto words = phaseWords();
    const int spaceWidth = std::max(canvas.textWidth(QStringLiteral(" ")), kSwatchGap);
    int phaseWidth = canvas.textWidth(kPhaseCaption);
    // Two spaces go before each word, the same step that addWord takes below. The two must stay
    // equal, or the line outgrows the width tested here.
    for (const PhaseWord& word : words)
        phaseWidth += 2 * spaceWidth + canvas.textWidth(word.text);
    const int blockWidth = std::max(columns * columnWidth - kColumnGap, phaseWidth);

    if (blockWidth > inner.width() || blockHeight > inner.height())
        return std::nullopt;

    ColorLegendLayout layout;
    layout.fontSize = fontSize;
    const int left = inner.Left + (inner.width() - blockWidth) / 2;
    const int top = inner.Top + (inner.height() - blockHeight) / 2;
    // Slots fill the rows from left to right: with 5 columns, slot 7 stands in column 2 of row 1,
    // both counted from 0.
    for (int slot = 0; slot < kCategoryColorCount; ++slot) {
        const int x = left + (slot % columns) * columnWidth;
        const int y = top + (slot / columns) * lineHeight;
        const int swatchTop = y + (textHeight - swatchSize) / 2;
        const TRect swatch{x, swatchTop, x + swatchSize, swatchTop + swatchSize};
        const int textLeft = swatch.Right + kSwatchGap;
        const TRect text{textLeft, y, textLeft + canvas.textWidth(captions[std::size_t(slot)]), y + textHeight};
        layout.items.push_back({swatch, text, captions[std::size_t(slot)], clBlack});
    }
    const int phaseTop = top + categoryRows * lineHeight;
    int x = left;
    const auto addWord = [&](const QString& text, TColor color) {
        const int width = canvas.textWidth(text);
        layout.items.push_back({TRect{}, TRect{x, phaseTop, x + width, phaseTop + textHeight}, text, color});
        x += width + 2 * spaceWidth;
    };
    addWord(kPhaseCaption, clBlack);
    for (const PhaseWord& word : words)
        addWord(word.text, word.color);
    return layout;
}

} // namespace

const std::array<QString, kCategoryColorCount>& LegendCategoryCaptions()
{
    static const std::array<QString, kCategoryColorCount> captions = {
        QStringLiteral("Alkalimetalle"), QStringLiteral("Erdalkalimetalle"), QStringLiteral("Halogene"),
        QStringLiteral("Edelgase"),      QStringLiteral("Lanthanoide"),      QStringLiteral("Actinoide"),
        QStringLiteral("Übergangsmetalle"), QStringLiteral("Metalle"),      QStringLiteral("Halbmetalle"),
        QStringLiteral("Nichtmetalle"),
    };
    return captions;
}

std::optional<ColorLegendLayout> LayoutColorLegend(Canvas& canvas, const TRect& area)
{
    const TRect inner{area.Left + kMargin, area.Top + kMargin, area.Right - kMargin, area.Bottom - kMargin};
    if (inner.isEmpty())
        return std::nullopt;
    // The size is the outer loop, so fewer columns at a larger size win over more columns at a
    // smaller one. At each size the flattest form comes first: 5 columns take 2 rows of
    // categories, 2 columns take 5.
    for (int size = kLargestSize; size >= kSmallestLegibleSize; --size)
        for (int columns : {5, 4, 3, 2})
            if (auto layout = layoutAt(canvas, inner, size, columns))
                return layout;
    return std::nullopt;
}

bool PaintColorLegend(Canvas& canvas, const TRect& area, const TCategoryColors& colors, TColor background)
{
    const std::optional<ColorLegendLayout> layout = LayoutColorLegend(canvas, area);
    if (layout) {
        canvas.setFontSize(layout->fontSize);
        // Counts swatches, not items: a phase word has an empty swatch and uses up no colour, so
        // the index stays within the ten slots.
        int slot = 0;
        for (const ColorLegendItem& item : layout->items) {
            if (!item.swatch.isEmpty()) {
                canvas.setPenColor(clBlack);
                canvas.setBrushColor(colors[std::size_t(slot++)]);
                canvas.rectangle(item.swatch);
            }
            canvas.setBrushColor(background);
            canvas.setFontColor(item.textColor);
            // Unclipped, so that the dots of "Ü", the descenders and the edges
            // of every letter show at every size and scale.
            canvas.textOut(item.text.Left, item.text.Top, item.caption);
        }
    }
    // Runs without a layout too, since the attempts to find one have already changed the font
    // size.
    canvas.setFontSize(kCaptionFontSize);
    canvas.setFontColor(clBlack);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(background);
    return layout.has_value();
}
