/*
 * Compares PainterCanvas with ImageCanvas, in the sizes of texts and in single pixels of a line
 * and an ellipse. The last test takes the line and ellipse that Canvas itself provides, which
 * PixelCanvas does not override, and checks the rectangles and rounded rectangles they are made
 * of.
 */
#include "core/platform/PainterCanvas.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A table laid out on paper fits its texts as on the screen only when both
// canvases measure them alike, whatever the painter's device.
TEST(PainterCanvas, MeasuresTextsAsTheScreensCanvasDoesOnAnyDevice)
{
    registerApplicationFonts();
    ImageCanvas screen;
    screen.reset(200, 100, clWhite);
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("m.pdf")));
    // Far finer than a screen: at this resolution 8 points are 8 * 1200 / 72 = 133 dots, so widths
    // taken in the device's own dots could not match the screen's.
    pdf.setResolution(1200);
    QImage image(50, 50, QImage::Format_RGB32);
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&pdf), static_cast<QPaintDevice*>(&image)}) {
        QPainter painter(device);
        PainterCanvas paper(painter);
        for (const int size : {6, 8, 12, 20}) {
            screen.setFontSize(size);
            paper.setFontSize(size);
            for (const QString& text :
                 {QStringLiteral("Wasserstoff"), QStringLiteral("1,00794 u"), QStringLiteral("Ü")}) {
                EXPECT_EQ(paper.textWidth(text), screen.textWidth(text)) << size << qPrintable(text);
                EXPECT_EQ(paper.textHeight(text), screen.textHeight(text)) << size;
            }
        }
    }
}

TEST(PainterCanvas, LinesAndEllipsesReachTheirPixelsOnBothCanvases)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.setPenColor(clBlack);
        canvas.line(2, 5, 30, 5);
        canvas.setBrushColor(clBlue);
        canvas.ellipse({10, 15, 30, 35});
    }
    ImageCanvas screen;
    screen.reset(40, 40, clWhite);
    screen.setPenColor(clBlack);
    screen.line(2, 5, 30, 5);
    screen.setBrushColor(clBlue);
    screen.ellipse({10, 15, 30, 35});
    for (const QImage& drawn : {image, screen.image()}) {
        EXPECT_EQ(QColor(drawn.pixel(16, 5)), QColor(Qt::black));
        EXPECT_EQ(QColor(drawn.pixel(16, 8)), QColor(Qt::white)) << "nothing beside the line";
        EXPECT_EQ(QColor(drawn.pixel(35, 5)), QColor(Qt::white)) << "nothing beyond its end";
        EXPECT_EQ(QColor(drawn.pixel(20, 25)), QColor(Qt::blue)) << "the ellipse is filled";
        // The pixel is inside the ellipse's box but outside its curve: from the centre (20, 25)
        // with radii of 10 it gives 0.81 + 0.81 = 1.62, more than 1.
        EXPECT_EQ(QColor(drawn.pixel(11, 16)), QColor(Qt::white)) << "its corners stay";
    }
}

}  // namespace

namespace {

// Only the plain operations, which record the pixels and rounded rectangles drawn.
class PixelCanvas final : public Canvas {
public:
    void setPenColor(TColor color) override { m_pen = color; }
    TColor penColor() const override { return m_pen; }
    void setBrushColor(TColor color) override { m_brush = color; }
    TColor brushColor() const override { return m_brush; }
    void setFontSize(int) override {}
    int fontSize() const override { return 8; }
    void setFontColor(TColor) override {}
    TColor fontColor() const override { return clBlack; }
    void setFontName(const QString&) override {}
    QString fontName() const override { return {}; }
    // Keeps only the top left corner and the brush's colour; the extent is dropped, so a rectangle
    // of any size counts as one pixel.
    void rectangle(const TRect& r) override { pixels.push_back({r.Left, r.Top, m_brush}); }
    void roundRect(const TRect& r, int w, int h) override { rounded.push_back({r, w, h}); }
    void frameRoundRect(const TRect&, int, int) override {}
    void textOut(int, int, const QString&) override {}
    void textRect(const TRect&, const QString&, TextAlign) override {}
    void textOutClipped(int, int, const QString&, const TRect&) override {}
    int textWidth(const QString&) override { return 0; }
    int textHeight(const QString&) override { return 0; }

    struct Pixel {
        int x, y;
        TColor color;
    };
    struct Rounded {
        TRect rect;
        int w, h;
    };
    std::vector<Pixel> pixels;
    std::vector<Rounded> rounded;

private:
    TColor m_pen = clBlack, m_brush = clWhite;
};

TEST(PlainCanvas, DrawsLinesPixelByPixelAndEllipsesAsFullyRoundedRectangles)
{
    PixelCanvas canvas;
    canvas.setPenColor(clBlue);
    canvas.setBrushColor(clLime);
    // Runs leftwards and falls 2 rows over 4 columns, so x must go down by one each time while y
    // moves by one at most.
    canvas.line(4, 1, 0, 3);
    ASSERT_EQ(canvas.pixels.size(), 5u) << "one pixel per column of the longer side, both ends";
    EXPECT_EQ(canvas.pixels.front().x, 4);
    EXPECT_EQ(canvas.pixels.back().x, 0);
    EXPECT_EQ(canvas.pixels.back().y, 3);
    for (std::size_t i = 1; i < canvas.pixels.size(); ++i) {
        EXPECT_EQ(canvas.pixels[i - 1].x - canvas.pixels[i].x, 1);
        EXPECT_LE(std::abs(canvas.pixels[i].y - canvas.pixels[i - 1].y), 1);
        // PixelCanvas records the brush's colour, so the line has to fill its pixels with the
        // pen's colour through the brush, and then put the brush back, as checked below.
        EXPECT_EQ(canvas.pixels[i].color, clBlue) << "in the pen's colour";
    }
    EXPECT_EQ(canvas.brushColor(), clLime) << "the brush is left as it was";
    canvas.ellipse({10, 20, 30, 50});
    ASSERT_EQ(canvas.rounded.size(), 1u);
    // The corners measure as much as the box itself, 30 - 10 = 20 wide and 50 - 20 = 30 high, so
    // no straight edge is left between them.
    EXPECT_EQ(canvas.rounded[0].w, 20);
    EXPECT_EQ(canvas.rounded[0].h, 30);
}

}  // namespace
