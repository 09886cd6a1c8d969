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
        EXPECT_EQ(QColor(drawn.pixel(11, 16)), QColor(Qt::white)) << "its corners stay";
    }
}

}  // namespace
