#include "support/RecordingCanvas.h"

void RecordingCanvas::rectangle(const TRect& rect)
{
    calls.push_back({Op::Rectangle, rect, {}, m_pen, m_brush, m_fontColor, m_fontSize, TextAlign::Left, m_fontName});
}

void RecordingCanvas::frameRoundRect(const TRect& rect, int, int)
{
    calls.push_back({Op::FrameRoundRect, rect, {}, m_pen, m_brush, m_fontColor, m_fontSize});
}

void RecordingCanvas::roundRect(const TRect& rect, int, int)
{
    calls.push_back({Op::RoundRect, rect, {}, m_pen, m_brush, m_fontColor, m_fontSize, TextAlign::Left, m_fontName});
}

void RecordingCanvas::hatchRoundRect(const TRect& rect, int, int)
{
    calls.push_back({Op::Hatch, rect, {}, m_pen, m_brush, m_fontColor, m_fontSize});
}

void RecordingCanvas::veilRect(const TRect& rect, TColor color, int percent)
{
    calls.push_back({Op::Veil, rect, {}, m_pen, color, m_fontColor, percent});
}

void RecordingCanvas::textOut(int x, int y, const QString& text)
{
    const TRect extent{x, y, x + textWidth(text), y + textHeight(text)};
    calls.push_back({Op::TextOut, extent, text, m_pen, m_brush, m_fontColor, m_fontSize, TextAlign::Left, m_fontName});
}

void RecordingCanvas::textRect(const TRect& rect, const QString& text, TextAlign align)
{
    calls.push_back({Op::TextRect, rect, text, m_pen, m_brush, m_fontColor, m_fontSize, align, m_fontName});
}

void RecordingCanvas::textOutClipped(int x, int y, const QString& text, const TRect& clip)
{
    const TRect extent{x, y, x + textWidth(text), y + textHeight(text)};
    calls.push_back({Op::TextClipped, extent, text, m_pen, m_brush, m_fontColor, m_fontSize, TextAlign::Left, m_fontName, clip});
}

void RecordingCanvas::line(int x1, int y1, int x2, int y2)
{
    calls.push_back({Op::Line, TRect{x1, y1, x2, y2}, {}, m_pen, m_brush, m_fontColor, m_fontSize});
}

void RecordingCanvas::ellipse(const TRect& rect)
{
    calls.push_back({Op::Ellipse, rect, {}, m_pen, m_brush, m_fontColor, m_fontSize});
}

int RecordingCanvas::textWidth(const QString& text)
{
    return int(text.size()) * charWidth(m_fontSize);
}

int RecordingCanvas::textHeight(const QString&)
{
    return lineHeight(m_fontSize);
}

std::vector<RecordingCanvas::Call> RecordingCanvas::texts() const
{
    std::vector<Call> result;
    for (const Call& call : calls)
        if (call.op == Op::TextOut || call.op == Op::TextRect || call.op == Op::TextClipped)
            result.push_back(call);
    return result;
}

const RecordingCanvas::Call* RecordingCanvas::findText(const QString& text) const
{
    for (const Call& call : calls)
        if ((call.op == Op::TextOut || call.op == Op::TextRect || call.op == Op::TextClipped) && call.text == text)
            return &call;
    return nullptr;
}
