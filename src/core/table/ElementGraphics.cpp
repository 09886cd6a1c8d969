#include "core/table/ElementGraphics.h"

#include "core/data/ChemicalElementData.h"
#include "core/data/ElementStyle.h"
#include "core/platform/Canvas.h"
#include "core/table/TableColoring.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int kBaseFontSize = 8;
constexpr int kMassFallbackFontSize = 7;
constexpr int kSymbolMinFontSize = 6;  // the loop stops below this, so 5 is the smallest
constexpr int kNameMinFontSize = 4;    // likewise, 3 is the smallest
constexpr int kHighlightGrowth = 2;
constexpr int kFrameInset = 2;
constexpr int kCornerEllipse = 10;
constexpr int kTextIndent = 6;
constexpr int kTextTopGap = 4;
constexpr int kWidthReserve = 9;  // frame and indents left and right
constexpr int kNumberGap = 5;
constexpr int kHeightReserve = 6;
// The keyboard focus shows as a dark blue frame two pixels wide just inside
// the cell, apart from the lime frame of the pointer.
constexpr TColor kFocusFrameColor = rgbColor(0, 0, 139);
constexpr int kFocusFrameInset = 2;
constexpr int kFocusFrameWidth = 2;
// How far a cell that the colouring fades goes towards the background.
constexpr int kFadePercent = 70;

constexpr std::uint16_t kStandardDetails = detailBit(TCellDetail::Symbol) | detailBit(TCellDetail::AtomicNumber)
    | detailBit(TCellDetail::Name) | detailBit(TCellDetail::AtomicMass);

const TCellStyle kStandardStyle;

QString firstLine(const QString& value)
{
    qsizetype end = 0;
    while (end < value.size() && value[end] != u'\r' && value[end] != u'\n')
        ++end;
    return end == value.size() ? value : value.left(end);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Keeps two characters after the decimal comma at index comma. When both are
// digits and the first one dropped is a digit of 5 or more, the kept digits
// round up, away from zero, carrying through the digits before the comma:
// "1,00794" gives "1,01", "9,996" gives "10,00". A value read off a cell must
// not be lower than the one stored.
QString keepTwoDecimals(const QString& value, qsizetype comma)
{
    const qsizetype end = comma + 3;
    QString kept = value.left(end);
    if (!isDigit(kept[comma + 1]) || !isDigit(kept[comma + 2]) || !isDigit(value[end]) || value[end] < u'5')
        return kept;
    qsizetype i = end - 1;
    for (; i >= 0; --i) {
        if (i == comma)
            continue;
        if (!isDigit(kept[i]))
            break;
        if (kept[i] != u'9') {
            kept[i] = QChar(kept[i].unicode() + 1);
            return kept;
        }
        kept[i] = u'0';
    }
    // Every digit was a 9: the value gains a digit in front ("99,996" gives "100,00").
    kept.insert(i + 1, u'1');
    return kept;
}
}

TStandardElementGraphics::TStandardElementGraphics(Canvas* canvas, TColor backgroundColor, const TCellStyle* style)
    : BackgroundColor(backgroundColor), m_canvas(canvas), m_style(style)
{
}

std::uint16_t TCellStyle::ShownDetails() const
{
    std::uint16_t shown = Details & kAllCellDetails;
    if (shown == 0)
        shown = kStandardDetails;
    if (!ShowNames)
        shown &= std::uint16_t(~detailBit(TCellDetail::Name));
    if (!ShowMasses)
        shown &= std::uint16_t(~detailBit(TCellDetail::AtomicMass));
    return shown;
}

const TCellStyle& TStandardElementGraphics::style() const
{
    return m_style ? *m_style : kStandardStyle;
}

TColor TStandardElementGraphics::GetCategoryColor(const TChemicalElementData& data) const
{
    return CategoryColor(data.Category, style().Colors);
}

QString TStandardElementGraphics::DetailText(const TChemicalElementData& data, TCellDetail detail)
{
    switch (detail) {
    case TCellDetail::Symbol: return firstLine(data.Symbol);
    case TCellDetail::AtomicNumber: return firstLine(data.AtomicNumber);
    case TCellDetail::Name: return firstLine(data.Name);
    case TCellDetail::CASNumber: return firstLine(data.CASNumber);
    case TCellDetail::Category: return firstLine(data.Category);
    case TCellDetail::AtomicMass: return firstLine(data.AtomicMass);
    case TCellDetail::AtomicRadius: return firstLine(data.AtomicRadius);
    case TCellDetail::Phase: return firstLine(data.Phase);
    case TCellDetail::MeltingPoint: return firstLine(data.MeltingPoint);
    case TCellDetail::BoilingPoint: return firstLine(data.BoilingPoint);
    case TCellDetail::Appearance: return firstLine(data.Appearance);
    case TCellDetail::ElectronConfiguration: return firstLine(data.ElectronConfiguration);
    case TCellDetail::GroupPeriodBlock: {
        QStringList parts;
        if (!data.Group.isEmpty())
            parts << QStringLiteral("Gruppe ") + firstLine(data.Group);
        if (!data.Period.isEmpty())
            parts << QStringLiteral("Periode ") + firstLine(data.Period);
        if (!data.Block.isEmpty())
            parts << QStringLiteral("Block ") + firstLine(data.Block);
        return parts.join(QStringLiteral(", "));
    }
    }
    return {};
}

QString TStandardElementGraphics::ShortenAtomicMass(const QString& mass, Canvas& canvas, int availableWidth)
{
    QString t = mass;
    if (t.startsWith(QLatin1Char('('))) {
        // The remark in brackets goes, with the blank after it.
        const qsizetype close = t.indexOf(QLatin1Char(')'));
        t.remove(0, (close >= 0 ? close + 1 : 0) + 1);
    }
    if (t.startsWith(u"geschätzt"))
        t.remove(0, 10);
    const qsizetype unit = t.indexOf(u" u");
    if (unit >= 0) {
        t.truncate(unit);
        const qsizetype comma = t.indexOf(QLatin1Char(','));
        // A decimal comma keeps two decimals; a list separator ", " is left alone.
        if (comma >= 0 && comma != t.indexOf(u", ") && comma + 1 < t.size() - 2)
            t = keepTwoDecimals(t, comma);
    }
    while (t.contains(u", ") && canvas.textWidth(t) >= availableWidth)
        t.remove(0, t.indexOf(u", ") + 2);
    return t;
}

namespace {

// What painting a cell's texts needs in every fitting mode: the canvas, the
// room inside the frame, the row being filled and the tests a text must pass.
class TCellTextPainter {
public:
    // With contrastOn, every text takes the form of its colour that reads on that background.
    TCellTextPainter(Canvas& canvas, const TCellStyle& style, const TRect& r, std::optional<TColor> contrastOn)
        : c(canvas),
          s(style),
          m_contrastOn(contrastOn),
          m_textColor(readable(clBlack)),
          m_r(r),
          m_w(r.Right - r.Left - kWidthReserve),
          m_y(r.Top),
          // Clipping stops at the inside of the frame's one-pixel line.
          m_inner{r.Left + kFrameInset + 1, r.Top + kFrameInset + 1, r.Right - kFrameInset - 1,
                  r.Bottom - kFrameInset - 1},
          m_shown(style.ShownDetails()),
          // Chosen details may be empty for an element; only the standard cell
          // keeps a line for them, as it always has.
          m_standardRows((style.Details & kAllCellDetails) == 0)
    {
    }

    void PaintShrinkThenHide(const TChemicalElementData& data);
    void PaintClipped(const TChemicalElementData& data);
    void PaintHidden(const TChemicalElementData& data);

private:
    // The symbol and the number share the top row; how each is fitted is the mode's.
    struct TTopRow {
        QString symbol;
        QString number;
        int height = 0;
        bool symbolDrawn = false;
    };

    // A chosen size is that of the largest texts; the smaller ones keep their proportion to it.
    int scaled(int points) const
    {
        return s.FontSize > 0 ? std::max(1, roundHalfEven(points * double(s.FontSize) / kBaseFontSize)) : points;
    }
    bool shows(TCellDetail detail) const { return m_shown & detailBit(detail); }
    bool hasTopRow() const { return shows(TCellDetail::Symbol) || shows(TCellDetail::AtomicNumber); }
    bool fitsHeight(const QString& text) const { return c.textHeight(text) + kHeightReserve < m_r.Bottom - m_y; }
    bool fitsWhole(const QString& text) const { return c.textWidth(text) < m_w && fitsHeight(text); }
    int left() const { return m_r.Left + kTextIndent; }
    void draw(int x, const QString& text) { c.textOut(x, m_y + kTextTopGap, text); }
    void drawClipped(int x, const QString& text) { c.textOutClipped(x, m_y + kTextTopGap, text, m_inner); }

    // Sets the standard size and reads the top row's texts and height.
    TTopRow BeginTopRow(const TChemicalElementData& data);
    int TopRowWidth(const TTopRow& row) const
    {
        return (row.symbolDrawn ? c.textWidth(row.symbol) : 0) + c.textWidth(row.number);
    }
    int NumberGap() const { return m_w - kNumberGap; }
    // Draws the number at the row's right end in its phase colour, if it
    // leaves the gap to the symbol and passes the mode's own test.
    template <typename Draw> void DrawNumber(const TChemicalElementData& data, const TTopRow& row, bool fits, Draw draw);
    void EndTopRow(const TTopRow& row);
    // Calls paintRow(detail) for every shown detail below the top row, in
    // order, until it returns false.
    template <typename PaintRow> void ForEachRow(PaintRow paintRow) const;

    TColor readable(TColor color) const { return m_contrastOn ? ReadableTextColor(color, *m_contrastOn) : color; }

    Canvas& c;
    const TCellStyle& s;
    const std::optional<TColor> m_contrastOn;
    const TColor m_textColor;
    const TRect m_r;
    const int m_w;
    int m_y;
    const TRect m_inner;
    const std::uint16_t m_shown;
    const bool m_standardRows;
};

TCellTextPainter::TTopRow TCellTextPainter::BeginTopRow(const TChemicalElementData& data)
{
    TTopRow row;
    if (shows(TCellDetail::Symbol))
        row.symbol = TStandardElementGraphics::DetailText(data, TCellDetail::Symbol);
    row.number = TStandardElementGraphics::DetailText(data, TCellDetail::AtomicNumber);
    c.setFontSize(scaled(kBaseFontSize));
    row.height = c.textHeight(shows(TCellDetail::Symbol) ? row.symbol : row.number);
    return row;
}

template <typename Draw>
void TCellTextPainter::DrawNumber(const TChemicalElementData& data, const TTopRow& row, bool fits, Draw draw)
{
    if (!shows(TCellDetail::AtomicNumber))
        return;
    c.setFontColor(readable(PhaseColor(data.Phase, c.fontColor())));
    const int numberWidth = c.textWidth(row.number);
    if (TopRowWidth(row) < NumberGap() && fits)
        draw(m_r.Right - numberWidth - kTextIndent, row.number);
}

void TCellTextPainter::EndTopRow(const TTopRow& row)
{
    m_y += row.height;
    c.setFontColor(m_textColor);
}

template <typename PaintRow> void TCellTextPainter::ForEachRow(PaintRow paintRow) const
{
    for (int i = int(TCellDetail::Name); i < kCellDetailCount; ++i) {
        const auto detail = TCellDetail(i);
        if (shows(detail) && !paintRow(detail))
            return;
    }
}

// Texts shrink until they fit, down to a smallest size; the mass first takes
// a smaller size and then its shortened form. What fits in no size is left out.
void TCellTextPainter::PaintShrinkThenHide(const TChemicalElementData& data)
{
    if (hasTopRow()) {
        TTopRow row = BeginTopRow(data);
        if (shows(TCellDetail::Symbol)) {
            // The symbol names the cell, so it is drawn even where it overflows.
            while (c.textWidth(row.symbol) >= m_w && c.fontSize() >= scaled(kSymbolMinFontSize) && c.fontSize() > 1)
                c.setFontSize(c.fontSize() - 1);
            row.symbolDrawn = true;
        }
        // A size chosen above the standard one gives way, down to the
        // standard size, before the number has to go.
        if (shows(TCellDetail::AtomicNumber))
            while (TopRowWidth(row) >= NumberGap() && c.fontSize() > kBaseFontSize)
                c.setFontSize(c.fontSize() - 1);
        if (row.symbolDrawn)
            draw(left(), row.symbol);
        DrawNumber(data, row, true, [this](int x, const QString& t) { draw(x, t); });
        EndTopRow(row);
    }

    // A chosen size above the standard one shrinks texts as far as the
    // standard size does, rather than giving up on them while still larger.
    const int smallestShrink = std::min(scaled(kNameMinFontSize), kNameMinFontSize);
    ForEachRow([&](TCellDetail detail) {
        // A row that cannot take even its smallest line is left out
        // unmeasured; below the smallest line of all, no later row fits either.
        const bool mass = detail == TCellDetail::AtomicMass;
        c.setFontSize(mass ? scaled(kMassFallbackFontSize) : std::max(1, smallestShrink - 1));
        if (!fitsHeight(QString()))
            return mass;
        QString text = TStandardElementGraphics::DetailText(data, detail);
        if (text.isEmpty() && !m_standardRows)
            return true;
        c.setFontSize(scaled(kBaseFontSize));
        const int rowHeight = c.textHeight(text);
        if (mass) {
            if (c.textWidth(text) >= m_w)
                c.setFontSize(scaled(kMassFallbackFontSize));
            if (c.textWidth(text) >= m_w)
                text = TStandardElementGraphics::ShortenAtomicMass(text, c, m_w);
        } else {
            while (c.textWidth(text) >= m_w && c.fontSize() >= smallestShrink && c.fontSize() > 1)
                c.setFontSize(c.fontSize() - 1);
        }
        if (fitsWhole(text)) {
            draw(left(), text);
            m_y += rowHeight;
        }
        return true;
    });
}

// Texts keep their size and are clipped at the inside of the frame; rows
// below the frame are not drawn at all.
void TCellTextPainter::PaintClipped(const TChemicalElementData& data)
{
    const auto clipped = [this](int x, const QString& t) { drawClipped(x, t); };
    if (hasTopRow()) {
        TTopRow row = BeginTopRow(data);
        row.symbolDrawn = shows(TCellDetail::Symbol);
        if (row.symbolDrawn)
            drawClipped(left(), row.symbol);
        DrawNumber(data, row, true, clipped);
        EndTopRow(row);
    }
    ForEachRow([&](TCellDetail detail) {
        const QString text = TStandardElementGraphics::DetailText(data, detail);
        if (text.isEmpty() && !m_standardRows)
            return true;
        c.setFontSize(scaled(kBaseFontSize));
        const int rowHeight = c.textHeight(text);
        if (m_y + kTextTopGap >= m_inner.Bottom)
            return false;
        drawClipped(left(), text);
        m_y += rowHeight;
        return true;
    });
}

// Texts keep their size; a text that does not fit whole is left out.
void TCellTextPainter::PaintHidden(const TChemicalElementData& data)
{
    const auto plain = [this](int x, const QString& t) { draw(x, t); };
    if (hasTopRow()) {
        TTopRow row = BeginTopRow(data);
        row.symbolDrawn = shows(TCellDetail::Symbol) && fitsWhole(row.symbol);
        if (row.symbolDrawn)
            draw(left(), row.symbol);
        DrawNumber(data, row, fitsHeight(row.number), plain);
        EndTopRow(row);
    }
    ForEachRow([&](TCellDetail detail) {
        c.setFontSize(scaled(kBaseFontSize));
        if (!fitsHeight(QString()))
            return false;
        const QString text = TStandardElementGraphics::DetailText(data, detail);
        if (text.isEmpty() && !m_standardRows)
            return true;
        c.setFontSize(scaled(kBaseFontSize));
        const int rowHeight = c.textHeight(text);
        if (fitsWhole(text)) {
            draw(left(), text);
            m_y += rowHeight;
        }
        return true;
    });
}

}

void TStandardElementGraphics::Paint(const TChemicalElementData& data, TRect r)
{
    Canvas& c = *m_canvas;
    const TRect cell = r;
    if ((m_flags & gfEraseBackground) || !(m_flags & gfVisible)) {
        c.setPenColor(BackgroundColor);
        c.setBrushColor(BackgroundColor);
        c.rectangle(r);
        m_flags &= ~gfEraseBackground;
    }
    c.setBrushColor(Color);
    c.setPenColor(clBlack);
    if (!(m_flags & gfVisible))
        return;

    if (m_flags & gfHighlighted) {
        r = {r.Left - kHighlightGrowth, r.Top - kHighlightGrowth, r.Right + kHighlightGrowth, r.Bottom + kHighlightGrowth};
        c.setPenColor(clLime);
    }
    c.roundRect({r.Left + kFrameInset, r.Top + kFrameInset, r.Right - kFrameInset, r.Bottom - kFrameInset},
                kCornerEllipse, kCornerEllipse);
    c.setPenColor(clBlack);
    if (m_marks.Hatched) {
        // Inside the frame's line, which stays whole.
        c.setPenColor(kNoValueHatchColor);
        c.hatchRoundRect({r.Left + kFrameInset + 1, r.Top + kFrameInset + 1, r.Right - kFrameInset - 1,
                          r.Bottom - kFrameInset - 1},
                         kCornerEllipse, kCornerEllipse);
        c.setPenColor(clBlack);
    }
    // The colouring's value takes the mass's line, with all its fitting.
    const TChemicalElementData* shown = &data;
    TChemicalElementData withValue;
    if (m_marks.MassLine) {
        withValue = data;
        withValue.AtomicMass = *m_marks.MassLine;
        shown = &withValue;
    }

    const TCellStyle& s = style();
    const QString canvasFace = c.fontName();
    if (!s.FontName.isEmpty())
        c.setFontName(s.FontName);
    // The standard colours were chosen with their texts; a colour of the
    // user's own may be too dark or too light for them.
    const bool ownColor = Color != CategoryColor(data.Category, DefaultCategoryColors());
    const TColor entryColor = c.fontColor();
    if (ownColor)
        c.setFontColor(ReadableTextColor(entryColor, Color));
    TCellTextPainter texts(c, s, r, ownColor ? std::optional<TColor>(Color) : std::nullopt);
    switch (s.FontFit) {
    case TFontFit::ShrinkThenHide: texts.PaintShrinkThenHide(*shown); break;
    case TFontFit::Clip: texts.PaintClipped(*shown); break;
    case TFontFit::Hide: texts.PaintHidden(*shown); break;
    }
    if (!s.FontName.isEmpty())
        c.setFontName(canvasFace);
    if (ownColor)
        c.setFontColor(clBlack);
    if (m_marks.Faded) {
        c.veilRect(r, BackgroundColor, kFadePercent);
        c.setBrushColor(Color);
    }
    if (m_flags & gfFocused)
        PaintFocusFrame(cell);
}

void TStandardElementGraphics::PaintFocusFrame(const TRect& cell)
{
    Canvas& c = *m_canvas;
    c.setPenColor(kFocusFrameColor);
    for (int inset = kFocusFrameInset; inset < kFocusFrameInset + kFocusFrameWidth; ++inset)
        c.frameRoundRect({cell.Left + inset, cell.Top + inset, cell.Right - inset, cell.Bottom - inset},
                         kCornerEllipse, kCornerEllipse);
    c.setPenColor(clBlack);
}
