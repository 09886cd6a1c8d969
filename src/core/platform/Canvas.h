#pragma once

#include "core/platform/Types.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The drawing surface the table and its cells paint on. The operations follow
// what a classic GDI canvas offers: a pen for outlines, a brush for fills and
// text backgrounds, and one font whose size and colour can change.
class Canvas {
public:
    enum class TextAlign { Left, Center };

    virtual ~Canvas() = default;

    virtual void setPenColor(TColor color) = 0;
    virtual TColor penColor() const = 0;
    virtual void setBrushColor(TColor color) = 0;
    virtual TColor brushColor() const = 0;
    // Font size in points.
    virtual void setFontSize(int points) = 0;
    virtual int fontSize() const = 0;
    virtual void setFontColor(TColor color) = 0;
    virtual TColor fontColor() const = 0;
    // The font face; an empty name stands for the canvas's own face.
    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;

    // Fills the rectangle with the brush and outlines it with the pen.
    virtual void rectangle(const TRect& rect) = 0;
    // Like rectangle(), with corners rounded by ellipses of the given size.
    virtual void roundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) = 0;
    // Outlines a rounded rectangle with the pen and leaves its inside as it is.
    virtual void frameRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight) = 0;
    // Draws thin diagonal lines in the pen colour across the inside of a
    // rounded rectangle, leaving the spaces between them as they are. A
    // canvas without lines of its own gets them pixel by pixel, corners and all.
    virtual void hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
    {
        (void)ellipseWidth;
        (void)ellipseHeight;
        dotted(rect, penColor(), [](int x, int y) { return (x + y) % kHatchSpacing == 0; });
    }
    // Blends what the rectangle shows towards the colour, by percent (0
    // leaves it, 100 covers it). A canvas that cannot blend covers that share
    // of its pixels in an even pattern instead.
    virtual void veilRect(const TRect& rect, TColor color, int percent)
    {
        if (percent <= 0)
            return;
        const int kept = 100 - std::min(percent, 100);
        // One pixel in every `every` stays: about the share not veiled.
        const int every = kept > 0 ? std::max(2, (100 + kept / 2) / kept) : 0;
        dotted(rect, color, [every](int x, int y) { return every == 0 || (x + 2 * y) % every != 0; });
    }
    // Draws one line of text with its top left at (x, y) on an opaque brush background.
    virtual void textOut(int x, int y, const QString& text) = 0;
    // Fills the rectangle with the brush and draws one line of text from its
    // top edge, clipped to the rectangle; glyphs that rise above the line may
    // show (and be erased) a few pixels above it.
    virtual void textRect(const TRect& rect, const QString& text, TextAlign align) = 0;
    // Like textOut(), but nothing of the text outside the clip rectangle is drawn.
    virtual void textOutClipped(int x, int y, const QString& text, const TRect& clip) = 0;
    virtual int textWidth(const QString& text) = 0;
    virtual int textHeight(const QString& text) = 0;
    // A straight line in the pen's colour from one point to the other, both
    // ends drawn. A canvas without lines of its own gets them pixel by pixel.
    virtual void line(int x1, int y1, int x2, int y2)
    {
        const TColor pen = penColor(), brush = brushColor();
        setBrushColor(pen);
        const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        for (int error = dx + dy;;) {
            rectangle({x1, y1, x1 + 1, y1 + 1});
            if (x1 == x2 && y1 == y2)
                break;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x1 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y1 += sy;
            }
        }
        setBrushColor(brush);
    }
    // An ellipse inside the rectangle, filled with the brush and outlined with
    // the pen: a rectangle whose corners are rounded by the whole of it.
    virtual void ellipse(const TRect& rect) { roundRect(rect, rect.width(), rect.height()); }

    // A persistent surface keeps what was drawn on it. Its generation changes
    // whenever its contents are lost (a resize or a clear), so painters may skip
    // drawing what is still there. 0 means the surface keeps nothing.
    virtual std::uint64_t generation() const { return 0; }
    // Tells a surface that keeps what it rendered for reuse that all it shows
    // has been drawn since its generation changed: what it kept from before
    // and has not used since is needed no more.
    virtual void wholePictureDrawn() {}

private:
    static constexpr int kHatchSpacing = 6;
    template <typename Covered> void dotted(const TRect& rect, TColor color, Covered covered)
    {
        const TColor pen = penColor(), brush = brushColor();
        setPenColor(color);
        setBrushColor(color);
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                if (covered(x - rect.Left, y - rect.Top))
                    rectangle({x, y, x + 1, y + 1});
        setPenColor(pen);
        setBrushColor(brush);
    }
};
