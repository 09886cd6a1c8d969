/*
 * Draws the Canvas operations through a QPainter that it is given, so that the same drawing code
 * can go to any paint device. Positions are canvas pixels at 96 dpi, and the painter's transform
 * maps them to the device. Texts are measured against a small reference image but drawn with a
 * second font sized for the device, so the layout does not depend on where it is drawn. Both fonts
 * come from one cache entry, which the measuring and the drawing methods share through
 * currentFont().
 */
#include "core/platform/PainterCanvas.h"

#include "core/platform/Fonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
// 96 / 0.0254 is 3779.5, rounded because QImage takes whole dots per metre.
constexpr int kDotsPerMeter = 3780;  // 96 dots per inch
constexpr double kCanvasDpi = 96.0;
}

// The painter is used in place, not copied, so it must outlive the canvas. The reference image is
// never drawn on; it only lends its resolution to the font metrics.
PainterCanvas::PainterCanvas(QPainter& painter) : m_painter(painter), m_reference(1, 1, QImage::Format_RGB32)
{
    m_reference.setDotsPerMeterX(kDotsPerMeter);
    m_reference.setDotsPerMeterY(kDotsPerMeter);
}

PainterCanvas::~PainterCanvas() = default;

// Entries are keyed by the name as set, so an empty name keeps the family found at its first use.
// The drawn size also stays as computed for the device of that moment.
const PainterCanvas::Font& PainterCanvas::currentFont()
{
    const QPair<QString, int> key(m_fontName, m_fontSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return *it;
    Font font;
    font.measured = QFont(m_fontName.isEmpty() ? windowFontFamily() : m_fontName);
    // Qt accepts only point sizes above zero.
    font.measured.setPointSize(qMax(m_fontSize, 1));
    font.measured.setHintingPreference(QFont::PreferFullHinting);
    const QFontMetrics metrics(font.measured, &m_reference);
    font.ascent = metrics.ascent();
    font.height = metrics.height();
    // A point size that gives on the device what the canvas's 96 dpi give in
    // its pixels; the painter's transform does the rest. Outlines are not
    // hinted, so that the glyphs scale with the page.
    font.drawn = font.measured;
    font.drawn.setHintingPreference(QFont::PreferNoHinting);
    const QPaintDevice* device = m_painter.device();
    // Without a device, or with one that reports no resolution, the factor below becomes 1.
    const double deviceDpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kCanvasDpi;
    // Size 9 is 12 canvas pixels at 96 dpi; at 1200 dpi it becomes 0.72 points, which is again 12
    // units before the transform.
    font.drawn.setPointSizeF(qMax(m_fontSize, 1) * kCanvasDpi / deviceDpi);
    return *m_fonts.insert(key, font);
}

void PainterCanvas::rectangle(const TRect& rect)
{
    if (rect.isEmpty())
        return;
    const QRectF r(rect.Left, rect.Top, rect.width(), rect.height());
    m_painter.fillRect(r, resolveColor(m_brush));
    if (m_pen != m_brush) {
        m_painter.setPen(QPen(resolveColor(m_pen), 1.0));
        m_painter.setBrush(Qt::NoBrush);
        // The stroke lies centred on its path, so half a pixel inwards keeps it within the
        // rectangle: from 10 with width 5, the path runs from 10.5 to 14.5 and the stroke covers
        // 10 to 15.
        m_painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void PainterCanvas::roundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    drawRoundRect(rect, ellipseWidth, ellipseHeight, resolveColor(m_brush));
}

void PainterCanvas::frameRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    drawRoundRect(rect, ellipseWidth, ellipseHeight, Qt::NoBrush);
}

void PainterCanvas::drawRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight, const QBrush& brush)
{
    if (rect.isEmpty())
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(QPen(resolveColor(m_pen), 1.0));
    m_painter.setBrush(brush);
    // Qt takes radii, whereas the arguments are whole ellipse diameters, hence the halves.
    m_painter.drawRoundedRect(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.width() - 1.0, rect.height() - 1.0),
                              ellipseWidth / 2.0, ellipseHeight / 2.0);
    m_painter.restore();
}

void PainterCanvas::hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(rect.Left, rect.Top, rect.width(), rect.height()), ellipseWidth / 2.0,
                          ellipseHeight / 2.0);
    m_painter.setClipPath(inside, Qt::IntersectClip);
    m_painter.setPen(QPen(resolveColor(m_pen), 1.0));
    // The spacing of the table's own hatch, so that print and screen match.
    constexpr int kHatchSpacing = 6;
    // Starting one height to the left lets the rising 45 degree lines cover the upper left corner
    // too. For 20 by 10, d takes -10, -4, 2, 8 and 14; the clip cuts what sticks out.
    for (int d = -rect.height(); d < rect.width(); d += kHatchSpacing)
        m_painter.drawLine(QPointF(rect.Left + d, rect.Bottom), QPointF(rect.Left + d + rect.height(), rect.Top));
    m_painter.restore();
}

void PainterCanvas::veilRect(const TRect& rect, TColor color, int percent)
{
    if (rect.isEmpty() || percent <= 0)
        return;
    m_painter.save();
    m_painter.setOpacity(std::min(percent, 100) / 100.0);
    m_painter.fillRect(QRectF(rect.Left, rect.Top, rect.width(), rect.height()), resolveColor(color));
    m_painter.restore();
}

void PainterCanvas::drawText(int x, int y, const QString& text)
{
    const Font& font = currentFont();
    m_painter.setFont(font.drawn);
    m_painter.setPen(resolveColor(m_fontColor));
    // Qt places text by its baseline, while y is the top of the line.
    m_painter.drawText(QPointF(x, y + font.ascent), text);
}

void PainterCanvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    m_painter.fillRect(QRectF(x, y, textWidth(text), textHeight(text)), resolveColor(m_brush));
    drawText(x, y, text);
}

void PainterCanvas::textRect(const TRect& rect, const QString& text, TextAlign align)
{
    if (rect.isEmpty())
        return;
    const QRectF r(rect.Left, rect.Top, rect.width(), rect.height());
    // Filled before the test for empty text, so that an empty text still clears the rectangle.
    m_painter.fillRect(r, resolveColor(m_brush));
    if (text.isEmpty())
        return;
    // A text wider than the rectangle starts left of it and loses both ends to the clip: 70 in 50
    // gives an offset of -10.
    const int x = align == TextAlign::Center ? rect.Left + (rect.width() - textWidth(text)) / 2 : rect.Left;
    m_painter.save();
    m_painter.setClipRect(r, Qt::IntersectClip);
    drawText(x, rect.Top, text);
    m_painter.restore();
}

void PainterCanvas::textOutClipped(int x, int y, const QString& text, const TRect& clip)
{
    if (text.isEmpty() || clip.isEmpty())
        return;
    m_painter.save();
    m_painter.setClipRect(QRectF(clip.Left, clip.Top, clip.width(), clip.height()), Qt::IntersectClip);
    m_painter.fillRect(QRectF(x, y, textWidth(text), textHeight(text)), resolveColor(m_brush));
    drawText(x, y, text);
    m_painter.restore();
}

int PainterCanvas::textWidth(const QString& text)
{
    return QFontMetrics(currentFont().measured, &m_reference).horizontalAdvance(text);
}

int PainterCanvas::textHeight(const QString&)
{
    return currentFont().height;
}

void PainterCanvas::line(int x1, int y1, int x2, int y2)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(QPen(resolveColor(m_pen), 1.0));
    // The pen's default square caps add half a pixel at either end, so both end pixels are
    // covered.
    m_painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    m_painter.restore();
}

void PainterCanvas::ellipse(const TRect& rect)
{
    if (rect.isEmpty())
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setPen(QPen(resolveColor(m_pen), 1.0));
    m_painter.setBrush(resolveColor(m_brush));
    m_painter.drawEllipse(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.width() - 1.0, rect.height() - 1.0));
    m_painter.restore();
}
