#pragma once

#include "core/platform/Canvas.h"

#include <QString>

#include <vector>

// A canvas that draws nothing and records every drawing call with the state
// it was made in. Its text metrics are fixed so that layouts can be checked
// to the pixel: every character is (font size - 1) pixels wide, and a line is
// (font size + 5) pixels high, which gives 13 at the table's 8 points.
class RecordingCanvas final : public Canvas {
public:
    enum class Op { Rectangle, RoundRect, FrameRoundRect, TextOut, TextRect, TextClipped, Hatch, Veil, Line, Ellipse };

    struct Call {
        Op op;
        TRect rect;          // the rectangle, for textOut the text's own extent, for line its two ends
        QString text;
        TColor pen;
        TColor brush;
        TColor fontColor;
        int fontSize;
        TextAlign align = TextAlign::Left;
        QString fontName = {};  // empty: the canvas's own face
        TRect clip = {};        // for TextClipped
    };

    void setPenColor(TColor color) override { m_pen = color; }
    TColor penColor() const override { return m_pen; }
    void setBrushColor(TColor color) override { m_brush = color; }
    TColor brushColor() const override { return m_brush; }
    void setFontSize(int points) override { m_fontSize = points; }
    int fontSize() const override { return m_fontSize; }
    void setFontColor(TColor color) override { m_fontColor = color; }
    TColor fontColor() const override { return m_fontColor; }
    void setFontName(const QString& name) override { m_fontName = name; }
    QString fontName() const override { return m_fontName; }

    void rectangle(const TRect& rect) override;
    void roundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void frameRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    // Recorded with the pen as the hatch's colour.
    void hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    // Recorded with the colour as the brush and the percent as the font size.
    void veilRect(const TRect& rect, TColor color, int percent) override;
    void textOut(int x, int y, const QString& text) override;
    void textRect(const TRect& rect, const QString& text, TextAlign align) override;
    void textOutClipped(int x, int y, const QString& text, const TRect& clip) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void ellipse(const TRect& rect) override;

    // A persistent recording canvas reports a generation, so that painters may
    // skip what is still drawn; bump() stands for a resize or clear.
    void setPersistent(bool persistent) { m_generation = persistent ? 1 : 0; }
    void bump() { if (m_generation) ++m_generation; }
    std::uint64_t generation() const override { return m_generation; }

    static int charWidth(int fontSize) { return fontSize - 1; }
    static int lineHeight(int fontSize) { return fontSize + 5; }

    std::vector<Call> calls;
    void clear() { calls.clear(); }
    // @return the calls that drew text, in order.
    std::vector<Call> texts() const;
    // @return the first text call with this text, or nullptr.
    const Call* findText(const QString& text) const;

private:
    TColor m_pen = clBlack;
    TColor m_brush = clWhite;
    TColor m_fontColor = clBlack;
    int m_fontSize = 8;
    QString m_fontName;
    std::uint64_t m_generation = 0;
};
