#pragma once

#include "core/platform/Canvas.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A canvas that draws into an image it keeps. Whatever was drawn stays until
// the image is resized or cleared, so a window can show the image at any time
// and painters only need to touch what changed.
class ImageCanvas final : public Canvas {
public:
    ImageCanvas();
    ~ImageCanvas() override;

    // Replaces the image by one of the given size filled with the colour; the
    // previous contents are gone, so the generation moves on. Sizes and every
    // position drawn at are in logical pixels; the image holds ratio device
    // pixels for each, so that a screen at 150 % or 200 % gets texts and
    // frames rendered at its own resolution rather than enlarged.
    // The pixel memory of the previous image is used again where it is large
    // enough and no copy of that image still holds it.
    void reset(int width, int height, TColor fill, qreal ratio = 1.0);
    // @return the bytes of pixel memory kept beyond what the image needs,
    // left from a larger size.
    qsizetype spareBytes() const;
    // Moves the image into pixel memory of its own size, giving back what a
    // larger size took; what it shows and its generation stay.
    void releaseSpareMemory();
    // @return the image in device pixels, with its device pixel ratio set.
    const QImage& image();
    // @return the size in logical pixels that the last reset gave.
    QSize size() const { return m_size; }
    qreal devicePixelRatio() const { return m_ratio; }
    // Called with every area that changed outside a flush, so the owner can
    // schedule the matching repaint.
    void setChangeListener(std::function<void(const QRect&)> listener);
    // Ends pending drawing and returns the area touched since the last flush.
    QRect flush();
    // Called with the rows [top, bottom) of the image once they are drawn,
    // on the thread that drew them.
    using DrawnRows = std::function<void(int top, int bottom)>;
    // Like flush(), and hands every band of rows of the image to drawn as
    // soon as it is up to date, while its pixels are still in the cache;
    // drawnBytes is what drawn reads and writes, so that the work is split
    // over threads where it is large.
    QRect flush(const DrawnRows& drawn, qsizetype drawnBytes);
    // @return the area touched since the last flush, which it forgets;
    // pending drawing stays pending.
    QRect takeTouched();
    // @return the image, with what is still pending not drawn yet: its
    // format, size and memory stay until the next reset.
    const QImage& pendingImage() const { return m_image; }
    void setFontFamily(const QString& family);
    struct Rendered;
    // @return the texts, text widths and frames rendered so far, as plain
    // values that may go to another thread; the canvas keeps none of them.
    Rendered takeRendered();
    // Takes over what another canvas rendered, where this canvas has none of
    // its own for it, so that drawing it here costs only copying it.
    void adoptRendered(Rendered rendered);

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
    std::uint64_t generation() const override { return m_generation; }
    void wholePictureDrawn() override;
    // @return how many rendered frames and texts are kept for reuse.
    qsizetype cachedPictures() const { return m_frames.size() + m_sprites.size() + m_earlierSprites.size(); }

private:
    struct FontEntry;
    // What was measured of a font: nothing of the font itself.
    struct FontMeasures {
        QHash<QString, int> widths;
        int height = 0;
        int ascent = 0;
        int overhang = 0;
    };
    struct SpriteKey {
        QString text;
        QString face;
        int size;
        TColor color;
        TColor background;
        friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
    };
    struct FrameKey {
        int width, height, ellipseWidth, ellipseHeight;
        TColor pen, brush;
        QRgb under;
        friend bool operator==(const FrameKey&, const FrameKey&) = default;
    };
    friend size_t qHash(const SpriteKey& key, size_t seed);
    friend size_t qHash(const FrameKey& key, size_t seed);
    // Rows top to bottom (exclusive) of a frame hold the inner colour but for
    // the margin at either end: copying the frame, the inner part is filled
    // instead of read, and a large window's cells are mostly that part.
    struct FrameShape {
        int top = 0;
        int bottom = 0;
        int margin = 0;
        QRgb inner = 0;
    };

    // Ends the deferred drawing and then gives the painter of the image.
    QPainter& painter();
    void touched(const QRect& area);
    // Fills and copies of pictures at whole pixels are kept in a list and
    // drawn in one go, in bands of rows on several threads where they are
    // many: showing or hiding a hundred cells of a large window is some
    // 20 MB of pixels.
    struct Deferred;
    bool defers() const;
    void deferFill(const QRect& area, QRgb color);
    // Adds the area to the bytes waiting; once they are many, wakes the
    // threads that will draw them.
    void countDeferred(const QRect& area);
    // The picture with its top left at the point, drawn over what lies
    // beneath, only inside the clip.
    void deferPicture(const QPoint& at, const QImage& picture, const QRect& clip);
    static FrameShape plainMiddle(const QImage& frame);
    // The frame with its top left at the point, drawn as its parts.
    void deferFrame(const QPoint& at, const FrameKey& key, const QImage& frame);
    void drawDeferred(const DrawnRows& drawn, qsizetype drawnBytes);
    // @return the pixel the image shows at the point once the deferred drawing is done.
    QRgb pixelAt(const QPoint& point);
    QFont makeFont(const QPair<QString, int>& nameAndSize) const;
    FontEntry& currentFont();
    void clearFonts();
    // @return the text rendered with the room around its line, in the
    // current font and colours; its offset() is where it lies in that room.
    const QImage& sprite(const QString& text);
    // @return the size of the room a sprite of the text lies in.
    QSize spriteRoom(const QString& text);
    const QImage& keepSprite(const SpriteKey& key, QImage picture);

    // Memory that images of different sizes take in turn, so that a window
    // growing again does not wait for the system to provide fresh pages.
    struct PixelMemory;
    // @return an image of the device size and ratio over the memory.
    static QImage imageOver(const std::shared_ptr<PixelMemory>& memory, QSize device, qreal ratio);

    QImage m_image;
    std::shared_ptr<PixelMemory> m_pixels;
    QSize m_size;
    qreal m_ratio = 1.0;
    std::unique_ptr<QPainter> m_painter;
    std::vector<Deferred> m_deferred;
    qsizetype m_deferredBytes = 0;
    bool m_helpersWoken = false;
    std::function<void(const QRect&)> m_listener;
    QRect m_dirty;
    std::uint64_t m_generation = 1;
    QString m_family;
    TColor m_pen = clBlack;
    TColor m_brush = clWhite;
    TColor m_fontColor = clBlack;
    int m_fontSize = 8;
    QString m_fontName;
    QHash<QPair<QString, int>, std::shared_ptr<FontEntry>> m_fonts;
    FontEntry* m_lastFont = nullptr;
    QString m_lastFontName;
    int m_lastFontSize = 0;
    QHash<SpriteKey, QImage> m_sprites;
    // The texts drawn at the size before the last change of size that the
    // picture at this size has not drawn yet.
    QHash<SpriteKey, QImage> m_earlierSprites;
    qsizetype m_earlierSpriteBytes = 0;
    QHash<FrameKey, QImage> m_frames;
    // Found for each frame as it is first drawn in parts; goes with m_frames.
    QHash<FrameKey, FrameShape> m_frameShapes;
    qsizetype m_spriteBytes = 0;
    qsizetype m_frameBytes = 0;
    QImage m_scratch;
    std::unique_ptr<QPainter> m_scratchPainter;

public:
    // Pictures and numbers only: no font, painter or cache of a canvas.
    struct Rendered {
        QString family;
        qreal ratio = 1.0;
        QHash<QPair<QString, int>, FontMeasures> fonts;
        QHash<SpriteKey, QImage> sprites;
        QHash<FrameKey, QImage> frames;
    };
};
