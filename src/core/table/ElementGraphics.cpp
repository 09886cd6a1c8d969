#include "core/table/ElementGraphics.h"

#include "core/data/ChemicalElementData.h"
#include "core/data/ElementStyle.h"
#include "core/platform/Canvas.h"

#include <algorithm>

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
            t.truncate(comma + 3);
    }
    while (t.contains(u", ") && canvas.textWidth(t) >= availableWidth)
        t.remove(0, t.indexOf(u", ") + 2);
    return t;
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

    const TCellStyle& s = style();
    const std::uint16_t shown = s.ShownDetails();
    // Chosen details may be empty for an element; only the standard cell
    // keeps a line for them, as it always has.
    const bool standardRows = (s.Details & kAllCellDetails) == 0;
    const TFontFit fit = s.FontFit;
    const QString canvasFace = c.fontName();
    if (!s.FontName.isEmpty())
        c.setFontName(s.FontName);
    // A chosen size is that of the largest texts; the smaller ones keep their proportion to it.
    const auto scaled = [&s](int points) {
        return s.FontSize > 0 ? std::max(1, roundHalfEven(points * double(s.FontSize) / kBaseFontSize)) : points;
    };

    const int w = r.Right - r.Left - kWidthReserve;
    int y = r.Top;
    // Clipping stops at the inside of the frame's one-pixel line.
    const TRect inner{r.Left + kFrameInset + 1, r.Top + kFrameInset + 1, r.Right - kFrameInset - 1,
                      r.Bottom - kFrameInset - 1};
    const auto fitsHeight = [&](const QString& text) { return c.textHeight(text) + kHeightReserve < r.Bottom - y; };
    const auto fitsWhole = [&](const QString& text) { return c.textWidth(text) < w && fitsHeight(text); };
    const auto draw = [&](int x, const QString& text) {
        if (fit == TFontFit::Clip)
            c.textOutClipped(x, y + kTextTopGap, text, inner);
        else
            c.textOut(x, y + kTextTopGap, text);
    };

    const bool showSymbol = shown & detailBit(TCellDetail::Symbol);
    const bool showNumber = shown & detailBit(TCellDetail::AtomicNumber);
    if (showSymbol || showNumber) {
        const QString symbol = showSymbol ? DetailText(data, TCellDetail::Symbol) : QString();
        const QString number = DetailText(data, TCellDetail::AtomicNumber);
        c.setFontSize(scaled(kBaseFontSize));
        const int topHeight = c.textHeight(showSymbol ? symbol : number);
        bool symbolDrawn = false;
        if (showSymbol) {
            if (fit == TFontFit::ShrinkThenHide) {
                // The symbol names the cell, so it is drawn even where it overflows.
                while (c.textWidth(symbol) >= w && c.fontSize() >= scaled(kSymbolMinFontSize) && c.fontSize() > 1)
                    c.setFontSize(c.fontSize() - 1);
                symbolDrawn = true;
            } else {
                symbolDrawn = fit == TFontFit::Clip || fitsWhole(symbol);
            }
        }
        const int gap = w - kNumberGap;
        const auto topRowWidth = [&] { return (symbolDrawn ? c.textWidth(symbol) : 0) + c.textWidth(number); };
        // A size chosen above the standard one gives way, down to the
        // standard size, before the number has to go.
        if (showNumber && fit == TFontFit::ShrinkThenHide)
            while (topRowWidth() >= gap && c.fontSize() > kBaseFontSize)
                c.setFontSize(c.fontSize() - 1);
        if (symbolDrawn)
            draw(r.Left + kTextIndent, symbol);
        if (showNumber) {
            c.setFontColor(PhaseColor(data.Phase, c.fontColor()));
            const int numberWidth = c.textWidth(number);
            if (topRowWidth() < gap && (fit != TFontFit::Hide || fitsHeight(number)))
                draw(r.Right - numberWidth - kTextIndent, number);
        }
        y += topHeight;
        c.setFontColor(clBlack);
    }

    // A chosen size above the standard one shrinks texts as far as the
    // standard size does, rather than giving up on them while still larger.
    const int smallestShrink = std::min(scaled(kNameMinFontSize), kNameMinFontSize);
    for (int i = int(TCellDetail::Name); i < kCellDetailCount; ++i) {
        const auto detail = TCellDetail(i);
        if (!(shown & detailBit(detail)))
            continue;
        if (fit != TFontFit::Clip) {
            // A row that cannot take even its smallest line is left out
            // unmeasured; below the smallest line of all, no later row fits either.
            const bool mass = fit == TFontFit::ShrinkThenHide && detail == TCellDetail::AtomicMass;
            c.setFontSize(fit == TFontFit::Hide ? scaled(kBaseFontSize)
                              : mass            ? scaled(kMassFallbackFontSize)
                                                : std::max(1, smallestShrink - 1));
            if (!fitsHeight(QString())) {
                if (mass)
                    continue;
                break;
            }
        }
        QString text = DetailText(data, detail);
        if (text.isEmpty() && !standardRows)
            continue;
        c.setFontSize(scaled(kBaseFontSize));
        const int rowHeight = c.textHeight(text);
        if (fit == TFontFit::Clip) {
            // Rows below the frame would not show at all.
            if (y + kTextTopGap >= inner.Bottom)
                break;
            draw(r.Left + kTextIndent, text);
            y += rowHeight;
            continue;
        }
        if (fit == TFontFit::ShrinkThenHide) {
            if (detail == TCellDetail::AtomicMass) {
                if (c.textWidth(text) >= w)
                    c.setFontSize(scaled(kMassFallbackFontSize));
                if (c.textWidth(text) >= w)
                    text = ShortenAtomicMass(text, c, w);
            } else {
                while (c.textWidth(text) >= w && c.fontSize() >= smallestShrink && c.fontSize() > 1)
                    c.setFontSize(c.fontSize() - 1);
            }
        }
        if (fitsWhole(text)) {
            draw(r.Left + kTextIndent, text);
            y += rowHeight;
        }
    }
    if (!s.FontName.isEmpty())
        c.setFontName(canvasFace);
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
