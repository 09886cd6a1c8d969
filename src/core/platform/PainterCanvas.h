#pragma once

#include "core/platform/Canvas.h"

#include <QFont>
#include <QHash>
#include <QImage>

class QBrush;
class QPainter;

// A canvas that draws straight onto a painter, as shapes and texts rather
// than pictures, so that a printer, a PDF or an SVG file gets vector output
// with real text. Coordinates are pixels at 96 dots per inch, whatever the
// painter's device; the painter's transform scales them onto the page. Texts
// are measured as the table's own image canvas measures them, so that a
// table laid out here fits its texts as it does on the screen.
class PainterCanvas final : public Canvas {
public:
    // Draws on the painter, which must stay active while the canvas is used.
    explicit PainterCanvas(QPainter& painter);
    ~PainterCanvas() override;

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
    void hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void veilRect(const TRect& rect, TColor color, int percent) override;
    void textOut(int x, int y, const QString& text) override;
    void textRect(const TRect& rect, const QString& text, TextAlign align) override;
    void textOutClipped(int x, int y, const QString& text, const TRect& clip) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;
    void line(int x1, int y1, int x2, int y2) override;
    void ellipse(const TRect& rect) override;

private:
    // A rounded rectangle in the pen's colour, filled with brush.
    void drawRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight, const QBrush& brush);
    struct Font {
        QFont measured;  // at 96 dots per inch, as the image canvas has it
        QFont drawn;  // the same size on the painter's device
        int ascent = 0;
        int height = 0;
    };
    const Font& currentFont();
    void drawText(int x, int y, const QString& text);

    QPainter& m_painter;
    QImage m_reference;
    QHash<QPair<QString, int>, Font> m_fonts;
    TColor m_pen = clBlack;
    TColor m_brush = clWhite;
    TColor m_fontColor = clBlack;
    int m_fontSize = 8;
    QString m_fontName;
};
