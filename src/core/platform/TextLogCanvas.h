#pragma once

#include "core/platform/Canvas.h"

#include <vector>

// A canvas that draws on another one and notes every text drawn: where it
// stands, in which face, size and colour, and what clips it. Scripts and
// checks read from it what a user reads, without looking at pixels.
class TextLogCanvas final : public Canvas {
public:
    struct Entry {
        QString text;
        QString face;   // empty: the canvas's own face
        int fontSize;
        TColor color;
        TRect extent;   // the text's line: its left, top, width and height
        TRect clip;     // what clips it; empty when nothing does
    };

    // Draws on the target, which must outlive this canvas.
    explicit TextLogCanvas(Canvas& target) : m_target(target) {}

    const std::vector<Entry>& entries() const { return m_entries; }
    void clearEntries() { m_entries.clear(); }

    void setPenColor(TColor color) override { m_target.setPenColor(color); }
    TColor penColor() const override { return m_target.penColor(); }
    void setBrushColor(TColor color) override { m_target.setBrushColor(color); }
    TColor brushColor() const override { return m_target.brushColor(); }
    void setFontSize(int points) override { m_target.setFontSize(points); }
    int fontSize() const override { return m_target.fontSize(); }
    void setFontColor(TColor color) override { m_target.setFontColor(color); }
    TColor fontColor() const override { return m_target.fontColor(); }
    void setFontName(const QString& name) override { m_target.setFontName(name); }
    QString fontName() const override { return m_target.fontName(); }

    void rectangle(const TRect& rect) override { m_target.rectangle(rect); }
    void roundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override
    {
        m_target.roundRect(rect, ellipseWidth, ellipseHeight);
    }
    void frameRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override
    {
        m_target.frameRoundRect(rect, ellipseWidth, ellipseHeight);
    }
    void hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override
    {
        m_target.hatchRoundRect(rect, ellipseWidth, ellipseHeight);
    }
    void veilRect(const TRect& rect, TColor color, int percent) override { m_target.veilRect(rect, color, percent); }
    void textOut(int x, int y, const QString& text) override;
    void textRect(const TRect& rect, const QString& text, TextAlign align) override;
    void textOutClipped(int x, int y, const QString& text, const TRect& clip) override;
    int textWidth(const QString& text) override { return m_target.textWidth(text); }
    int textHeight(const QString& text) override { return m_target.textHeight(text); }
    // The target's, so that painters skip what it still shows as they would on it.
    std::uint64_t generation() const override { return m_target.generation(); }

private:
    void note(const QString& text, int x, int y, const TRect& clip);

    Canvas& m_target;
    std::vector<Entry> m_entries;
};
