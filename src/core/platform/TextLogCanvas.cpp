/*
 * Records texts with their font, colour, extent and clip, then passes the call on to the target
 * canvas, which also measures them, so an entry reflects the font set there at that moment.
 */
#include "core/platform/TextLogCanvas.h"

void TextLogCanvas::note(const QString& text, int x, int y, const TRect& clip)
{
    if (text.isEmpty())
        return;
    const TRect extent{x, y, x + m_target.textWidth(text), y + m_target.textHeight(text)};
    m_entries.push_back({text, m_target.fontName(), m_target.fontSize(), m_target.fontColor(), extent, clip});
}

void TextLogCanvas::textOut(int x, int y, const QString& text)
{
    note(text, x, y, {});
    m_target.textOut(x, y, text);
}

void TextLogCanvas::textRect(const TRect& rect, const QString& text, TextAlign align)
{
    if (!rect.isEmpty()) {
        // Placed as every canvas places it: from the top edge, left or centred.
        const int width = m_target.textWidth(text);
        // With Left 10, width 100 and a text 40 wide, x is 10 + 60 / 2 = 40; a wider text starts
        // left of the rectangle.
        const int x = align == TextAlign::Center ? rect.Left + (rect.width() - width) / 2 : rect.Left;
        note(text, x, rect.Top, rect);
    }
    m_target.textRect(rect, text, align);
}

void TextLogCanvas::textOutClipped(int x, int y, const QString& text, const TRect& clip)
{
    if (!clip.isEmpty())
        note(text, x, y, clip);
    m_target.textOutClipped(x, y, text, clip);
}
