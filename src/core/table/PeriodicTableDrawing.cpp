// The table's painting: the cells, the captions around them, the series
// markers, the colour legend and the note of a search without matches.
#include "core/table/PeriodicTable.h"

#include "core/table/ColoringLegend.h"
#include "core/table/ColorLegend.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Canvas.h"
#include "core/table/ElementGraphics.h"
#include "core/table/SettingsTypes.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kCaptionFontSize = 8;
constexpr int kGroupCount = 18;
constexpr int kPeriodCount = 7;
constexpr int kMarkerColumn = 3;
constexpr int kFirstSeriesElement = 57;
// How far a highlighted cell's frame reaches out of its cell, and a pixel more.
constexpr int kHighlightReach = 3;
// Captions that do not fit shrink down to this size before they are left out.
constexpr int kSmallestCaptionSize = 4;

// Draws the text into the rectangle at the caption size or the largest
// smaller one at which it fits whole, keeping the room free at its right
// (and, centred, at its left too); where it fits at no size, the rectangle
// is only cleared. Texts alike, which stand in rectangles of the same size,
// must fit at that size too, so that they keep one size or go together.
void drawFittedCaption(Canvas& c, const TRect& r, const QString& text, Canvas::TextAlign align, int room = 0,
                       const QStringList& alike = {})
{
    const int width = r.width() - (align == Canvas::TextAlign::Center ? 2 * room : room);
    const auto fits = [&](const QString& t) { return c.textWidth(t) <= width && c.textHeight(t) <= r.height(); };
    int size = kCaptionFontSize;
    for (; size >= kSmallestCaptionSize; --size) {
        c.setFontSize(size);
        if (text.isEmpty() || (fits(text) && std::all_of(alike.begin(), alike.end(), fits)))
            break;
    }
    c.textRect(r, size >= kSmallestCaptionSize ? text : QString(), align);
    c.setFontSize(kCaptionFontSize);
}

const char* const kCasGroupCaptions[kGroupCount] = {
    "I A", "II A", "III B", "IV B", "V B", "VI B", "VII B", "VIII B", "VIII B",
    "VIII B", "I B", "II B", "III A", "IV A", "V A", "VI A", "VII A", "VIII A"};
const char* const kOldIupacGroupCaptions[kGroupCount] = {
    "I A", "II A", "III A", "IV A", "V A", "VI A", "VII A", "VIII A", "VIII A",
    "VIII A", "I B", "II B", "III B", "IV B", "V B", "VI B", "VII B", "VIII B"};

QString groupCaption(std::uint8_t style, int group)
{
    const std::optional<TGroupCaptionStyle> known = groupCaptionStyleOf(style);
    switch (known.value_or(TGroupCaptionStyle::None)) {
    case TGroupCaptionStyle::Cas: return QString::fromLatin1(kCasGroupCaptions[group - 1]);
    case TGroupCaptionStyle::OldIupac: return QString::fromLatin1(kOldIupacGroupCaptions[group - 1]);
    case TGroupCaptionStyle::Iupac: return QString::number(group);
    case TGroupCaptionStyle::None: break;
    }
    return {};
}

// The labels of the two series rows, which keep one size.
const QStringList kSeriesLegends = {QStringLiteral("(*) Lanthanoide"), QStringLiteral("(**) Actinoide")};

// "1 / K" to "7 / Q": the period with the letter of its electron shell, or
// one of the two as the placement asks.
QString periodCaption(TPeriodCaptions placement, int period)
{
    const QString number = QString::number(period);
    const QString shell = QChar(74 + period);
    switch (placement) {
    case TPeriodCaptions::BothLeft:
    case TPeriodCaptions::BothRight: return number + QStringLiteral(" / ") + shell;
    case TPeriodCaptions::PeriodLeft:
    case TPeriodCaptions::PeriodRight: return number;
    case TPeriodCaptions::ShellLeft:
    case TPeriodCaptions::ShellRight: return shell;
    case TPeriodCaptions::None: break;
    }
    return {};
}
}

bool TPerodicTable::RowHasVisible(int row) const
{
    if (row < 0 || row >= kGridRows)
        return false;
    for (const std::uint8_t n : LayoutGrid[std::size_t(row)]) {
        const TChemicalElement* element = n ? GetElement(n) : nullptr;
        if (element && element->Graphics() && element->Graphics()->Visible())
            return true;
    }
    return false;
}

void TPerodicTable::Draw()
{
    if (!m_canvas)
        return;
    // A surface that keeps what it shows still holds the table on its other
    // side; nothing of that may stay behind.
    if (m_canvas->generation() != 0 && m_paintedRight != CaptionsRight()) {
        m_canvas->setBrushColor(BackgroundColor);
        EraseRect({0, 0, m_width, m_height});
        ForgetPainted();
    }
    m_paintedRight = CaptionsRight();
    const PaintedOverlays overlays = OverlayState();
    EraseStaleOverlays(overlays);
    for (int n = 1; n <= Count(); ++n)
        PaintElement(n, false);
    DrawCaptions();
    DrawOverlays(overlays);
    m_canvas->wholePictureDrawn();
}

int TPerodicTable::VisibleCount() const
{
    return int(std::count_if(m_elements.begin(), m_elements.end(), [](const auto& element) {
        return element->Graphics() && element->Graphics()->Visible();
    }));
}

void TPerodicTable::SetNoMatchNote(bool shown)
{
    m_noMatchNote = shown;
}

void TPerodicTable::SetLegend(bool shown, const TCategoryColors& colors)
{
    m_legendShown = shown;
    m_legendColors = colors;
}

TRect TPerodicTable::LegendArea() const
{
    constexpr int kBeryllium = 4, kBoron = 5, kHydrogen = 1, kMagnesium = 12;
    return {GetElementRect(kBeryllium).Right, GetElementRect(kHydrogen).Top, GetElementRect(kBoron).Left,
            GetElementRect(kMagnesium).Bottom};
}

TRect TPerodicTable::LegendKeyArea() const
{
    TRect area = LegendArea();
    area.Top = std::min(area.Bottom, area.Top + m_legendReserve);
    return area;
}

TPerodicTable::PaintedOverlays TPerodicTable::OverlayState()
{
    Canvas& c = *m_canvas;
    PaintedOverlays state{c.generation(), m_width, m_height, m_legendShown, m_legendColors, m_coloring,
                          m_legendReserve, {}, {}};
    if (m_noMatchNote && !m_searchText.isEmpty() && VisibleCount() == 0) {
        state.noMatch = QStringLiteral("Keine Treffer für „%1“").arg(m_searchText);
        c.setFontSize(kCaptionFontSize);
        const int th = c.textHeight(state.noMatch);
        // Across the element columns only, so that the period captions stay.
        constexpr int kHydrogen = 1, kHelium = 2;
        const int top = (m_height - th) / 2;
        // With room below the line for the glyphs that reach beneath it.
        state.noMatchRect = {GetElementRect(kHydrogen).Left, top, GetElementRect(kHelium).Right,
                             top + th + kHighlightReach};
    }
    return state;
}

void TPerodicTable::EraseStaleOverlays(const PaintedOverlays& state)
{
    // Erased before the cells are painted, so that no cell loses a part.
    const PaintedOverlays& before = m_paintedOverlays;
    if (before.generation != state.generation)
        return;
    m_canvas->setBrushColor(BackgroundColor);
    if (!before.noMatchRect.isEmpty() && before.noMatchRect != state.noMatchRect) {
        // With the glyphs' tops that rise above the note's line.
        const TRect& note = before.noMatchRect;
        EraseRect(note);
        EraseRect({note.Left, note.Top - kHighlightReach, note.Right, note.Top});
    }
    const bool keyChanged = before.coloring != state.coloring || before.reserve != state.reserve;
    if (before.legend && (!state.legend || keyChanged)) {
        // The neighbours' highlight frames reach into the area's edge.
        const TRect area = LegendArea();
        EraseRect({area.Left + kHighlightReach, area.Top + kHighlightReach, area.Right - kHighlightReach,
                   area.Bottom - kHighlightReach});
    }
}

void TPerodicTable::DrawOverlays(const PaintedOverlays& state)
{
    if (state.generation != 0 && state == m_paintedOverlays)
        return;
    Canvas& c = *m_canvas;
    if (state.legend) {
        // The key's captions are drawn unclipped: what an earlier key left
        // goes first. The neighbours' highlight frames reach into the edge.
        const TRect area = LegendKeyArea();
        c.setBrushColor(BackgroundColor);
        EraseRect({area.Left + kHighlightReach, area.Top + kHighlightReach, area.Right - kHighlightReach,
                   area.Bottom - kHighlightReach});
        PaintColoringLegend(c, area, m_coloring, m_legendColors, BackgroundColor);
    }
    if (!state.noMatch.isEmpty()) {
        c.setFontSize(kCaptionFontSize);
        c.setFontColor(clBlack);
        c.setBrushColor(BackgroundColor);
        drawFittedCaption(c, state.noMatchRect, state.noMatch, Canvas::TextAlign::Center);
    }
    m_paintedOverlays = state;
}

void TPerodicTable::DrawCaptions()
{
    Canvas& c = *m_canvas;
    c.setFontSize(kCaptionFontSize);
    c.setPenColor(clBlack);
    c.setBrushColor(BackgroundColor);
    c.setFontColor(clBlack);

    const int th = c.textHeight(QStringLiteral("1"));
    const PaintedCaptions state{c.generation(), m_width, m_height, GroupCaptionStyle, m_periodCaptions,
                                RowHasVisible(kLanthanideRow), RowHasVisible(kActinideRow), th};
    // On a surface that still shows these very captions there is nothing to do.
    if (state.generation != 0 && state == m_paintedCaptions)
        return;

    const TRect r0 = GetCellRect(0, 0, 0);
    const int h = r0.Bottom - r0.Top;

    const int captionColumn = CaptionsRight() ? kGridColumns - 1 : 0;
    for (int p = 1; p <= kPeriodCount; ++p) {
        TRect r = GetCellRect(captionColumn, p, 0);
        r.Top += (h - th) / 2;
        // Clear of the frames the cells beside it get under the pointer.
        drawFittedCaption(c, r, periodCaption(m_periodCaptions, p), Canvas::TextAlign::Center, kHighlightReach);
    }

    const int y = h / 4 - th / 2;
    for (int g = 1; g <= kGroupCount; ++g) {
        TRect r = GetCellRect(ShownColumn(g), 0, 0);
        r.Top = y;
        drawFittedCaption(c, r, groupCaption(GroupCaptionStyle, g), Canvas::TextAlign::Center);
    }

    DrawSeriesMarker(6, kLanthanideRow, QStringLiteral("(*)"), kSeriesLegends[0]);
    DrawSeriesMarker(7, kActinideRow, QStringLiteral("(**)"), kSeriesLegends[1]);
    m_paintedCaptions = state;
}

void TPerodicTable::DrawSeriesMarker(int markerRow, int seriesRow, const QString& marker, const QString& legend)
{
    Canvas& c = *m_canvas;
    const bool visible = RowHasVisible(seriesRow);
    TRect r = GetCellRect(ShownColumn(kMarkerColumn), markerRow, 0);
    const int hm = r.Bottom - r.Top;
    if (visible) {
        r.Top += hm / 3;
        drawFittedCaption(c, r, marker, Canvas::TextAlign::Center, kHighlightReach);
    } else {
        EraseRect(r);
    }
    // The legend keeps its two columns left of the series row, wherever that starts.
    r = GetCellRect(ShownColumn(1), seriesRow, kFirstSeriesElement);
    r.Right = 2 * r.Right - r.Left;
    if (visible) {
        r.Top += hm / 3;
        // Clear of the frame the series' first cell gets under the pointer.
        drawFittedCaption(c, r, legend, Canvas::TextAlign::Left, kHighlightReach, kSeriesLegends);
    } else {
        EraseRect(r);
    }
}

void TPerodicTable::EraseRect(const TRect& rect)
{
    Canvas& c = *m_canvas;
    c.setPenColor(BackgroundColor);
    c.rectangle(rect);
    c.setPenColor(clBlack);
}
