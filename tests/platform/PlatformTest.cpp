#include "core/platform/CodePage.h"
#include "core/platform/Fonts.h"
#include "core/platform/Heap.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/OutputModule.h"
#include "core/platform/PixelBands.h"
#include "core/platform/Resources.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULON_TEST_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TABULON_TEST_ADDRESS_SANITIZER 1
#endif

TEST(Resources, NamesCompareWithoutRegardToCaseIncludingUmlauts)
{
    // The test binary carries a resource of its own named "MOLYBDÄN".
    const QString spellings[] = {QStringLiteral("MOLYBDÄN"), QString::fromUtf8("Molybdän"), QString::fromUtf8("molybdÄn")};
    for (const QString& name : spellings) {
        const auto bytes = findResource(QStringLiteral("RC_TEST"), name);
        ASSERT_TRUE(bytes.has_value()) << qPrintable(name);
        EXPECT_EQ(bytes->trimmed(), "molybdenum sample");
    }
    EXPECT_FALSE(findResource(QStringLiteral("RC_TEST"), QStringLiteral("MOLYBDAN")).has_value());
    EXPECT_FALSE(findResource(QStringLiteral("RC_TEST"), QString()).has_value());
    EXPECT_FALSE(findResource(QStringLiteral("RC_DATA"), QStringLiteral("MOLYBDÄN-missing")).has_value());
    EXPECT_FALSE(findResource(QStringLiteral("NO_TYPE"), QStringLiteral("ElementData")).has_value());
}

TEST(Resources, BuiltInElementDataIsFoundInAnyCase)
{
    for (const char* name : {"ElementData", "ELEMENTDATA", "elementdata"}) {
        const auto bytes = findResource(kResourceTypeRcData, QString::fromLatin1(name));
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_EQ(bytes->size(), 21720);
    }
}

TEST(Heap, APictureFreedAfterTheTablesImageStillGetsAMappingOfItsOwn)
{
#if !defined(__GLIBC__) || defined(TABULON_TEST_ADDRESS_SANITIZER) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the heap's figures are glibc's, and a sanitizer keeps a heap of its own";
#else
    // Volatile, so that the compiler keeps allocations that nothing reads.
    static void* volatile block;
    constexpr size_t kTableImage = 1280 * 800 * 4;
    constexpr size_t kPhotograph = 600 * 400 * 4;
    returnLargeBlocksToTheSystem();
    // From a heap whose free top is given back, as after a while in the program.
    malloc_trim(0);
    block = std::malloc(kTableImage);
    std::memset(block, 1, kTableImage);
    std::free(block);
    const size_t mappedBefore = mallinfo2().hblkhd;
    block = std::malloc(kPhotograph);
    const size_t mapped = mallinfo2().hblkhd - mappedBefore;
    std::free(block);
    EXPECT_GE(mapped, kPhotograph);
#endif
}

// The module is found beside the test programs, as beside the program.
TEST(OutputModule, GivesItsFunctionsAndSaysWhyNotForOthers)
{
    QString why;
    EXPECT_NE(OutputModuleFunction(kCreateSvgDeviceSymbol, &why), nullptr) << why.toStdString();
    EXPECT_EQ(OutputModuleFunction("tabulonNoSuchFunction", &why), nullptr);
    EXPECT_FALSE(why.isEmpty());
}

TEST(CodePage, Windows1252DecodesEveryByte)
{
    const std::pair<unsigned char, char16_t> cases[] = {
        {'A', u'A'}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x96, 0x2013}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xE4, 0x00E4}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const auto& [byte, expected] : cases) {
        const QString text = decodeWindows1252(QByteArray(1, char(byte)));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text[0].unicode(), expected) << int(byte);
        EXPECT_EQ(windows1252Byte(text[0]), int(byte));
    }
    EXPECT_EQ(windows1252Byte(QChar(0x03A9)), -1);
    EXPECT_EQ(decodeWindows1252("Molybd\xe4n"), QString::fromUtf8("Molybdän"));
}

TEST(PixelBands, EveryRowIsWorkedOnceWhateverTheBands)
{
    struct Case {
        qsizetype rows, bytes;
    };
    // One band for a small picture; for a large one as many as there are
    // cores to run on, but never more than rows.
    for (const Case& c : {Case{500, 1024}, Case{2135, 3840 * 2135 * 4}, Case{3, 64 * 1024 * 1024}, Case{0, 0}}) {
        std::vector<std::atomic<int>> worked(std::size_t(c.rows));
        std::mutex seen;
        std::vector<std::thread::id> threads;
        forEachBandOfRows(c.rows, c.bytes, [&](qsizetype begin, qsizetype end) {
            {
                const std::lock_guard<std::mutex> lock(seen);
                threads.push_back(std::this_thread::get_id());
            }
            for (qsizetype row = begin; row < end; ++row)
                ++worked[std::size_t(row)];
        });
        EXPECT_TRUE(std::all_of(worked.begin(), worked.end(), [](const std::atomic<int>& n) { return n == 1; }))
            << c.rows << " rows";
        EXPECT_LE(qsizetype(threads.size()), std::max<qsizetype>(c.rows, 1));
        if (c.bytes < 1024 * 1024) {
            EXPECT_LE(threads.size(), 1u) << "a small picture stays on this thread";
        }
    }
}

TEST(PixelBands, TwoPicturesWorkedAtOnceEachGetEveryRowOnce)
{
    // Helpers busy with one picture leave the other to its own thread;
    // neither waits for the other, and a helper never works two at once,
    // whether it was woken ahead or not.
    constexpr qsizetype kRows = 2160, kBytes = qsizetype(3840) * kRows * 4;
    const auto work = [&](std::vector<std::atomic<int>>& worked) {
        for (int round = 0; round < 20; ++round) {
            // Every other round the helpers are woken ahead, as a large window's canvas does.
            if (round % 2)
                wakeBandHelpers();
            forEachBandOfRows(kRows, kBytes, [&](qsizetype begin, qsizetype end) {
                for (qsizetype row = begin; row < end; ++row)
                    ++worked[std::size_t(row)];
            });
        }
    };
    std::vector<std::atomic<int>> first(kRows), second(kRows);
    std::thread other([&] { work(second); });
    work(first);
    other.join();
    for (const auto* worked : {&first, &second}) {
        EXPECT_TRUE(std::all_of(worked->begin(), worked->end(), [](const std::atomic<int>& n) { return n == 20; }));
    }
}

TEST(ImageCanvas, KeepsWhatWasDrawnAndReportsChangedAreas)
{
    ImageCanvas canvas;
    canvas.reset(100, 60, clBtnFace);
    const auto firstGeneration = canvas.generation();
    std::vector<QRect> changes;
    canvas.setChangeListener([&](const QRect& area) { changes.push_back(area); });

    canvas.setPenColor(clBlack);
    canvas.setBrushColor(rgbColor(255, 0, 0));
    canvas.rectangle({10, 10, 30, 20});
    canvas.setBrushColor(clBtnFace);
    canvas.textRect({40, 0, 90, 20}, QStringLiteral("Lanthanoide sehr lang"), Canvas::TextAlign::Left);
    const QImage& image = canvas.image();
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(10, 15), QColor(0, 0, 0)) << "outline in the pen colour";
    EXPECT_EQ(image.pixelColor(30, 15), QColor(240, 240, 240)) << "right edge is exclusive";
    EXPECT_EQ(image.pixelColor(95, 5), QColor(240, 240, 240)) << "text is clipped to its rectangle";
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], QRect(10, 10, 20, 10));
    EXPECT_EQ(changes[1], QRect(40, 0, 50, 20));
    EXPECT_TRUE(canvas.flush().isNull());

    canvas.reset(50, 50, clWhite);
    EXPECT_NE(canvas.generation(), firstGeneration);
    EXPECT_EQ(canvas.image().pixelColor(15, 15), QColor(255, 255, 255));
}

TEST(ImageCanvas, DrawingShownInBandsOnThreadsEqualsDrawingShownStepByStep)
{
    registerApplicationFonts();
    // Large enough to be drawn on several threads: fills, frames whose
    // corners lie on what was just filled, texts on fills and on frames,
    // clipped texts, and a line, which draws what waits first.
    constexpr int kWidth = 2000, kHeight = 1200;
    const auto draw = [](ImageCanvas& canvas, bool stepByStep) {
        canvas.reset(kWidth, kHeight, clBtnFace);
        const auto step = [&] {
            if (stepByStep)
                canvas.flush();
        };
        for (int i = 0; i < 40; ++i) {
            const int left = (i * 173) % (kWidth - 150), top = (i * 97) % (kHeight - 120);
            canvas.setPenColor(i % 3 ? clBlack : clBtnFace);
            canvas.setBrushColor(rgbColor(40 * (i % 6), 255 - 30 * (i % 8), 90));
            canvas.rectangle({left, top, left + 140, top + 110});
            step();
            canvas.roundRect({left + 2, top + 2, left + 138, top + 108}, 10, 10);
            step();
            canvas.setFontSize(6 + i % 5);
            canvas.textOut(left + 6, top + 4, QStringLiteral("Übergangsmetalle %1").arg(i));
            step();
            canvas.setBrushColor(clBtnFace);
            canvas.textRect({left, top + 60, left + 70, top + 75}, QStringLiteral("Eisen"), Canvas::TextAlign::Center);
            step();
            canvas.textOutClipped(left + 30, top + 80, QStringLiteral("Wasserstoff"), {left + 35, top + 82, left + 90, top + 95});
            step();
            if (i == 20) {
                canvas.setPenColor(clBlack);
                canvas.line(0, 0, kWidth - 1, kHeight - 1);
                step();
            }
        }
    };

    ImageCanvas stepwise;
    draw(stepwise, true);
    const QImage expected = stepwise.image().copy();

    ImageCanvas atOnce;
    draw(atOnce, false);
    QImage shown(kWidth, kHeight, QImage::Format_RGB32);
    shown.fill(Qt::black);
    std::mutex lock;
    std::vector<int> handed(kHeight, 0);
    atOnce.flush(
        [&](int top, int bottom) {
            // The rows are drawn by the time they are handed over.
            for (int y = top; y < bottom; ++y)
                std::memcpy(shown.scanLine(y), atOnce.pendingImage().constScanLine(y), std::size_t(kWidth) * 4);
            const std::lock_guard<std::mutex> guard(lock);
            for (int y = top; y < bottom; ++y)
                ++handed[std::size_t(y)];
        },
        qsizetype(kWidth) * kHeight * 8);
    EXPECT_EQ(atOnce.image(), expected);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(std::all_of(handed.begin(), handed.end(), [](int n) { return n == 1; })) << "every row once";

    // Overlapping rectangles, some reaching out of the picture, give what
    // Qt's own painter gives.
    ImageCanvas boxes;
    boxes.reset(kWidth, kHeight, clWhite);
    QImage painted(kWidth, kHeight, QImage::Format_RGB32);
    painted.fill(resolveColor(clWhite));
    QPainter painter(&painted);
    for (int i = 0; i < 60; ++i) {
        const QRect r((i * 211) % kWidth - 40, (i * 131) % kHeight - 30, 90 + i * 7, 60 + i * 5);
        const TColor fill = rgbColor(4 * i, 255 - 3 * i, 128);
        boxes.setPenColor(i % 2 ? clBlack : fill);
        boxes.setBrushColor(fill);
        boxes.rectangle({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter.fillRect(r, resolveColor(fill));
        if (i % 2) {
            painter.setPen(Qt::black);
            painter.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    painter.end();
    EXPECT_EQ(boxes.image(), painted);
}

// A frame whose corner lies on a text still waiting to be drawn has the
// text drawn first, to read the pixel beneath; the text's area must still
// be reported as changed, or the window would never show the text.
TEST(ImageCanvas, FramesDrawnInPartsEqualFramesCopiedWhole)
{
    // A large picture draws a frame's plain middle as a fill and copies only
    // its edges; a small one copies the whole frame. Both show the same,
    // whatever the frame's shape, and where it reaches out of the picture.
    struct Frame {
        TRect rect;
        int ellipse;
        TColor pen, brush;
    };
    const Frame frames[] = {
        {{20, 20, 220, 230}, 12, clBlack, rgbColor(250, 210, 120)},
        {{240, 20, 250, 30}, 4, clBlack, clWhite},            // too small to have a middle
        {{260, 20, 700, 60}, 30, clBlack, rgbColor(90, 160, 220)}, // wide, little middle
        {{20, 260, 60, 700}, 0, clBtnFace, rgbColor(90, 220, 120)}, // narrow, square corners
        {{-40, -30, 120, 15}, 10, clBlack, clWhite},          // out at the top left
        {{300, 300, 700, 700}, 60, rgbColor(250, 210, 120), rgbColor(250, 210, 120)}, // pen as the brush
        {{320, 320, 500, 500}, 8, clBlack, rgbColor(200, 60, 60)}, // on another frame
    };
    const auto draw = [&](ImageCanvas& canvas, int width, int height) {
        canvas.reset(width, height, clBtnFace);
        for (const Frame& f : frames) {
            canvas.setPenColor(f.pen);
            canvas.setBrushColor(f.brush);
            canvas.roundRect(f.rect, f.ellipse, f.ellipse);
        }
        canvas.flush();
    };
    ImageCanvas large, small;
    draw(large, 2000, 1200);
    draw(small, 800, 800);
    ASSERT_EQ(small.image().size(), QSize(800, 800));
    EXPECT_EQ(large.image().copy(0, 0, 800, 800), small.image());
}

TEST(ImageCanvas, AFrameOnAWaitingTextKeepsTheTextReportedAsChanged)
{
    registerApplicationFonts();
    const QString text = QStringLiteral("Übergangsmetalle");
    const auto drawText = [&](ImageCanvas& canvas) {
        canvas.reset(2000, 1200, clWhite);
        canvas.flush();
        canvas.setFontColor(clBlack);
        canvas.setBrushColor(clWhite);
        canvas.textOut(100, 100, text);
    };
    ImageCanvas probe;
    drawText(probe);
    const QRect textArea = probe.flush();
    ASSERT_FALSE(textArea.isEmpty());

    ImageCanvas canvas;
    drawText(canvas);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(clBtnFace);
    const QPoint corner = textArea.center();
    canvas.roundRect({corner.x(), corner.y(), corner.x() + 80, corner.y() + 60}, 10, 10);
    EXPECT_TRUE(canvas.flush().contains(textArea));
}

TEST(ImageCanvas, SmallerAndLargerSizesDrawIntoTheMemoryOfTheLargest)
{
    ImageCanvas canvas;
    canvas.reset(400, 300, clWhite);
    const uchar* memory = canvas.image().constBits();
    struct Step {
        int width, height;
        TColor fill;
        qsizetype spare;
    };
    const Step steps[] = {
        {200, 100, rgbColor(255, 0, 0), (400 * 300 - 200 * 100) * 4},
        {400, 300, rgbColor(0, 0, 255), 0},
        {300, 399, rgbColor(0, 255, 0), (400 * 300 - 300 * 399) * 4},
    };
    for (const Step& step : steps) {
        canvas.reset(step.width, step.height, step.fill);
        const QImage& image = canvas.image();
        EXPECT_EQ(image.constBits(), memory) << step.width << " x " << step.height;
        EXPECT_EQ(image.size(), QSize(step.width, step.height));
        EXPECT_EQ(canvas.spareBytes(), step.spare);
        const QColor fill = resolveColor(step.fill);
        EXPECT_EQ(image.pixelColor(0, 0), fill);
        EXPECT_EQ(image.pixelColor(step.width - 1, step.height - 1), fill);
    }

    // Giving the rest back keeps the picture.
    canvas.reset(200, 100, clWhite);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(rgbColor(255, 0, 0));
    canvas.rectangle({10, 10, 60, 40});
    const QImage before = canvas.image().copy();
    const auto generation = canvas.generation();
    canvas.releaseSpareMemory();
    EXPECT_EQ(canvas.spareBytes(), 0);
    EXPECT_EQ(canvas.generation(), generation);
    EXPECT_EQ(canvas.image(), before);
    canvas.rectangle({100, 10, 150, 40});
    EXPECT_EQ(canvas.image().pixelColor(120, 20), QColor(255, 0, 0));
}

TEST(ImageCanvas, TextsOfTheSizeBeforeAreKeptUntilTheWholePictureIsDrawn)
{
    ImageCanvas canvas;
    const auto drawAt = [&canvas](QSize size) {
        canvas.reset(size.width(), size.height(), clWhite);
        canvas.setBrushColor(clWhite);
        canvas.textOut(10, 10, QStringLiteral("Eisen"));
        return canvas.image().copy(0, 0, 60, 40);
    };
    const QImage small = drawAt({200, 100});
    EXPECT_EQ(canvas.cachedPictures(), 1);
    const QImage large = drawAt({400, 300});
    EXPECT_EQ(canvas.cachedPictures(), 1) << "the text of the size before is drawn, not rendered anew";
    EXPECT_EQ(large, small);
    ImageCanvas fresh;
    fresh.reset(400, 300, clWhite);
    fresh.setBrushColor(clWhite);
    fresh.textOut(10, 10, QStringLiteral("Eisen"));
    EXPECT_EQ(fresh.image().copy(0, 0, 60, 40), large);

    // A whole picture drawn without the text gives it up.
    canvas.reset(200, 100, clWhite);
    EXPECT_EQ(canvas.cachedPictures(), 1);
    canvas.wholePictureDrawn();
    EXPECT_EQ(canvas.cachedPictures(), 0);
}

TEST(ImageCanvas, ACopyOfThePictureKeepsItsPixelsWhileTheCanvasGoesOn)
{
    ImageCanvas canvas;
    canvas.reset(100, 60, clWhite);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(rgbColor(255, 0, 0));
    canvas.rectangle({10, 10, 30, 30});
    const QImage kept = canvas.image();
    canvas.setBrushColor(rgbColor(0, 0, 255));
    canvas.rectangle({10, 10, 30, 30});
    EXPECT_EQ(canvas.image().pixelColor(20, 20), QColor(0, 0, 255));
    // Sizes within the memory the copy still shows, and one beyond it.
    for (const QSize size : {QSize(100, 60), QSize(50, 30), QSize(300, 200)}) {
        canvas.reset(size.width(), size.height(), rgbColor(0, 255, 0));
        canvas.rectangle({10, 10, 30, 30});
        canvas.releaseSpareMemory();
        EXPECT_EQ(canvas.image().pixelColor(5, 5), QColor(0, 255, 0));
        EXPECT_EQ(kept.pixelColor(5, 5), QColor(255, 255, 255)) << size.width() << " x " << size.height();
        EXPECT_EQ(kept.pixelColor(20, 20), QColor(255, 0, 0));
    }
}

TEST(ImageCanvas, KeptFramesAndTextsStayWithinTheirBytes)
{
    ImageCanvas canvas;
    canvas.reset(1000, 800, clWhite);
    // Each frame of this size in its own colour is 1.2 MB; two hundred of
    // them would keep 240 MB.
    for (int i = 0; i < 200; ++i) {
        canvas.setBrushColor(rgbColor(i, 255 - i, 128));
        canvas.roundRect({0, 0, 600, 500}, 6, 6);
    }
    EXPECT_LE(canvas.cachedPictures(), 8);
    canvas.reset(1000, 800, clWhite);
    canvas.setFontSize(40);
    for (int i = 0; i < 2000; ++i)
        canvas.textOut(0, 0, QStringLiteral("Ein recht langer Text Nummer %1").arg(i));
    EXPECT_LT(canvas.cachedPictures(), 2000);
    // What is kept is still drawn right.
    canvas.setBrushColor(rgbColor(255, 0, 0));
    canvas.roundRect({0, 0, 600, 500}, 6, 6);
    EXPECT_EQ(canvas.image().pixelColor(300, 250), QColor(255, 0, 0));
}

TEST(ImageCanvas, TextMetricsFollowTheFontSize)
{
    ImageCanvas canvas;
    canvas.setFontSize(8);
    const int height8 = canvas.textHeight(QStringLiteral("1"));
    const int width8 = canvas.textWidth(QStringLiteral("Wasserstoff"));
    canvas.setFontSize(5);
    EXPECT_LT(canvas.textHeight(QStringLiteral("1")), height8);
    EXPECT_LT(canvas.textWidth(QStringLiteral("Wasserstoff")), width8);
    EXPECT_GE(height8, 10);
    EXPECT_LE(height8, 15);
}

namespace {

// @return the first and last rows of the image that hold ink.
std::pair<int, int> inkRows(const QImage& image)
{
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

std::pair<int, int> inkColumns(const QImage& image)
{
    return inkRows(image.transformed(QTransform(0, 1, 1, 0, 0, 0)));
}

// @return the text drawn straight with Qt, black on white, fully hinted, with
// its top at the point, on an image of the canvas's size and resolution.
QImage drawnByQt(const QImage& canvasImage, const QString& text, int points, QPoint topLeft)
{
    QImage expected(canvasImage.size(), QImage::Format_RGB32);
    expected.setDotsPerMeterX(canvasImage.dotsPerMeterX());
    expected.setDotsPerMeterY(canvasImage.dotsPerMeterY());
    expected.fill(Qt::white);
    QFont font(windowFontFamily());
    font.setPointSize(points);
    font.setHintingPreference(QFont::PreferFullHinting);
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(topLeft.x(), topLeft.y() + QFontMetrics(font, &expected).ascent(), text);
    }
    return expected;
}

// A fresh white canvas with the text drawn in black at the size.
void drawBlackOnWhite(ImageCanvas& canvas, const QString& text, int size, QPoint topLeft)
{
    canvas.reset(200, 60, clWhite);
    canvas.setBrushColor(clWhite);
    canvas.setFontColor(clBlack);
    canvas.setFontSize(size);
    canvas.textOut(topLeft.x(), topLeft.y(), text);
}
}

// At small sizes the hinted glyphs reach beyond the font's ascent and descent
// (the bar of a "7" at 6 points, the dots of "Ü"); a text keeps all of it.
TEST(ImageCanvas, TextsKeepTheInkAboveAndBelowTheirLine)
{
    registerApplicationFonts();
    constexpr int kLeft = 10, kTop = 20;
    for (const QString& text : {QStringLiteral("7440-41-7"), QStringLiteral("Übergangsmetalle"), QStringLiteral("(gp)")}) {
        for (int size = 3; size <= 9; ++size) {
            ImageCanvas canvas;
            drawBlackOnWhite(canvas, text, size, QPoint(kLeft, kTop));

            const QImage expected = drawnByQt(canvas.image(), text, size, QPoint(kLeft, kTop));
            EXPECT_EQ(inkRows(canvas.image()), inkRows(expected)) << text.toStdString() << " at " << size << " points";
        }
    }
}

// A rendered text is kept without the empty room around it; drawn again, it
// lies where the whole would have, down to its outermost ink.
TEST(ImageCanvas, TextsKeepTheirInkWhereItWasDrawn)
{
    registerApplicationFonts();
    constexpr int kLeft = 10, kTop = 20;
    for (const QString& text : {QStringLiteral("T4"), QStringLiteral("Übergangsmetalle"), QStringLiteral("(gp)")}) {
        for (const int size : {3, 6, 9}) {
            ImageCanvas canvas;
            drawBlackOnWhite(canvas, text, size, QPoint(kLeft, kTop));
            const QImage first = canvas.image().copy();
            // The second time the text comes from what was kept.
            canvas.setPenColor(clWhite);
            canvas.rectangle({0, 0, 200, 60});
            canvas.textOut(kLeft, kTop, text);

            const QImage expected = drawnByQt(canvas.image(), text, size, QPoint(kLeft, kTop));
            const std::string what = text.toStdString() + " at " + std::to_string(size) + " points";
            EXPECT_EQ(inkColumns(first), inkColumns(expected)) << what;
            EXPECT_EQ(canvas.image(), first) << what;
        }
    }
}
