#include "core/platform/ImageCanvas.h"

#include "core/platform/Fonts.h"
#include "core/platform/PixelBands.h"

#include <QFontMetrics>
#include <QScopeGuard>
#include <QtMath>
#include <QPainterPath>

#include <algorithm>
#include <new>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Images are measured at 96 dots per inch, so that point sizes give the same
// pixel sizes as on the desktop the layout was made for.
constexpr int kDotsPerMeter = 3780;
constexpr int kBytesPerPixel = 4;
// Texts rendered once are kept as small images; the table draws the same few
// hundred texts again and again. The bounds only guard against runaway
// growth: a full cache starts afresh. Texts and cell frames are bounded in
// number and in bytes each, fonts (face and size) in number; a font's text
// widths are bounded in number too.
constexpr qsizetype kMaxSprites = 8192;
constexpr qsizetype kMaxCachedBytes = 8 * 1024 * 1024;
constexpr qsizetype kMaxFonts = 64;

// Device pixels are rounded up, so that the last logical row and column are whole.
QSize deviceSize(QSize logical, qreal ratio)
{
    return QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
}

// @return the smallest rectangle of the premultiplied picture's area (from
// its top left corner) that holds every pixel that is not fully
// transparent; empty for an area without one.
QRect inkedArea(const QImage& picture, QSize area)
{
    int left = area.width(), right = -1, top = area.height(), bottom = -1;
    for (int y = 0; y < area.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int first = 0;
        while (first < area.width() && row[first] == 0)
            ++first;
        if (first == area.width())
            continue;
        int last = area.width() - 1;
        while (row[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
}

struct ImageCanvas::FontEntry {
    QFont font;
    QFontMetrics metrics;
    // Unhinted glyphs are placed at fractional advances, which whole
    // pixels must not cut short.
    QFontMetricsF exact;
    QHash<QString, int> widths;
    // Kept apart from the metrics, which would load the font on every thread
    // that asks them again.
    int height;
    int ascent;
    // Glyphs reach beyond the font's ascent and descent at small hinted sizes
    // (the tops of digits, the dots of "Ü"), and beyond their advances (the
    // edges of "T" and "4"); a sprite has this many rows and columns of ink
    // only around its line.
    int overhang;
    FontEntry(const QFont& f, QPaintDevice* device)
        : font(f), metrics(f, device), exact(f, device), height(lineHeight(device)), ascent(lineAscent(device)),
          overhang(std::max(2, height / 4)) {}
    // Unhinted, the line holds the whole pixels its ascent and descent reach.
    int lineAscent(QPaintDevice* device) const
    {
        return device->devicePixelRatioF() == 1 ? metrics.ascent() : qCeil(exact.ascent());
    }
    int lineHeight(QPaintDevice* device) const
    {
        return device->devicePixelRatioF() == 1 ? metrics.height() : lineAscent(device) + qCeil(exact.descent());
    }
    // The font with what was measured of it before, maybe on another thread.
    FontEntry(const QFont& f, QPaintDevice* device, const FontMeasures& measured)
        : font(f), metrics(f, device), exact(f, device), widths(measured.widths), height(measured.height),
          ascent(measured.ascent),
          overhang(measured.overhang) {}
};

namespace {
// Moves the pictures the store lacks from the other store into it, as far as
// the store's bounds allow; the other store is left empty.
template <typename Key>
void adoptPictures(QHash<Key, QImage>& store, qsizetype& storeBytes, QHash<Key, QImage>& other)
{
    // A fresh canvas, the usual taker, takes the whole store as it is rather
    // than hashing every picture again.
    if (store.isEmpty() && other.size() <= kMaxSprites) {
        qsizetype bytes = 0;
        for (const QImage& picture : std::as_const(other))
            bytes += picture.sizeInBytes();
        if (bytes <= kMaxCachedBytes) {
            store = std::exchange(other, {});
            storeBytes = bytes;
            return;
        }
    }
    for (auto it = other.cbegin(); it != other.cend(); ++it) {
        if (store.size() >= kMaxSprites || storeBytes + it->sizeInBytes() > kMaxCachedBytes)
            break;
        if (!store.contains(it.key())) {
            storeBytes += it->sizeInBytes();
            store.insert(it.key(), *it);
        }
    }
    other.clear();
}
}

size_t qHash(const ImageCanvas::SpriteKey& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.face, key.size, key.color, key.background);
}

size_t qHash(const ImageCanvas::FrameKey& key, size_t seed)
{
    return qHashMulti(seed, key.width, key.height, key.ellipseWidth, key.ellipseHeight, key.pen, key.brush, key.under);
}

struct ImageCanvas::PixelMemory {
    std::unique_ptr<uchar[]> bytes;
    qsizetype size = 0;
    // @return the memory, or nullptr where the system has not that much, as
    // an image of that size is then null.
    static std::shared_ptr<PixelMemory> allocate(qsizetype size)
    {
        auto memory = std::make_shared<PixelMemory>();
        memory->bytes.reset(new (std::nothrow) uchar[std::size_t(size)]);
        memory->size = size;
        return memory->bytes ? memory : nullptr;
    }
};

struct ImageCanvas::Deferred {
    // In device pixels, inside the image: what the drawing may change.
    QRect area;
    // A fill of the area with the colour, or the picture whose pixel (0, 0)
    // lies at the point, drawn over what is beneath.
    QRgb color = 0;
    QPoint at;
    QImage picture;
    bool opaque = false;
    // The picture's pixel (0, 0) at the area's top left and its row length,
    // read once here: the bands visit a large window's cells row by row.
    const uchar* pixels = nullptr;
    qsizetype stride = 0;
};

namespace {
// Deferred drawing goes in bands this many rows high, each of which the
// copy to the window then reads while it is still in the cache.
constexpr int kDeferredBandRows = 32;
// Beyond this many pending drawings they are drawn before more are taken.
constexpr std::size_t kMostDeferred = 4096;
// Below this a picture is drawn as each call comes: it is drawn on one
// thread anyway, and keeping the list costs the start more than the cache
// saves.
constexpr qsizetype kLeastDeferredBytes = 4 * 1024 * 1024;

// A frame is drawn in parts where its plain middle is at least this large.
constexpr int kLeastPlainRows = 4;
constexpr int kLeastPlainWidth = 16;

// Premultiplied pixels over opaque ones, rounded as the raster engine rounds them.
inline QRgb byteMul(QRgb x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

void blendRow(QRgb* to, const QRgb* from, int count)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, each channel in 16 bits, to the same results.
    const __m128i channels = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i full = _mm_set1_epi16(0xff);
    for (; i + 4 <= count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i alpha = _mm_srli_epi32(source, 24);
        alpha = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        __m128i redBlue = _mm_mullo_epi16(_mm_and_si128(target, channels), alpha);
        __m128i alphaGreen = _mm_mullo_epi16(_mm_srli_epi16(target, 8), alpha);
        redBlue = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(redBlue, _mm_srli_epi16(redBlue, 8)), half), 8);
        alphaGreen = _mm_andnot_si128(channels, _mm_add_epi16(_mm_add_epi16(alphaGreen, _mm_srli_epi16(alphaGreen, 8)), half));
        const __m128i blended = _mm_add_epi8(source, _mm_or_si128(alphaGreen, redBlue));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), blended);
    }
#endif
    for (; i < count; ++i) {
        const QRgb s = from[i];
        if (s >= 0xff000000)
            to[i] = s;
        else if (s != 0)
            to[i] = s + byteMul(to[i], qAlpha(~s));
    }
}
}

QImage ImageCanvas::imageOver(const std::shared_ptr<PixelMemory>& memory, QSize device, qreal ratio)
{
    if (!memory)
        return {};
    // Every image over the memory, the canvas's own and each copy made of
    // it, holds it until it is gone; the canvas reuses only memory that it
    // alone holds.
    QImage image(memory->bytes.get(), device.width(), device.height(), qsizetype(device.width()) * kBytesPerPixel,
                 QImage::Format_RGB32,
                 [](void* holder) { delete static_cast<std::shared_ptr<PixelMemory>*>(holder); },
                 new std::shared_ptr<PixelMemory>(memory));
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

ImageCanvas::ImageCanvas() : m_family(windowFontFamily())
{
    reset(1, 1, clBtnFace);
}

ImageCanvas::~ImageCanvas() = default;

void ImageCanvas::reset(int width, int height, TColor fill, qreal ratio)
{
    m_painter.reset();
    const QSize size(qMax(width, 1), qMax(height, 1));
    ratio = ratio > 0 ? ratio : 1.0;
    // Frames are rendered for the cells of one canvas size; kept across
    // sizes, they would pile up with every step of a window resize. Texts
    // are the same at every size that draws them at the same font size, so
    // those of the size before are kept until the whole picture has been
    // drawn at the new one: a window that goes back and forth between two
    // sizes renders none of them again.
    if (size != m_size || ratio != m_ratio) {
        m_frames.clear();
        m_frameShapes.clear();
        m_frameBytes = 0;
        m_earlierSprites = std::exchange(m_sprites, {});
        m_earlierSpriteBytes = std::exchange(m_spriteBytes, 0);
    }
    if (ratio != m_ratio) {
        m_earlierSprites.clear();
        m_earlierSpriteBytes = 0;
        // Fonts measured for another resolution hint their widths differently.
        clearFonts();
        m_scratchPainter.reset();
        m_scratch = QImage();
    }
    m_deferred.clear();
    m_deferredBytes = 0;
    m_size = size;
    m_ratio = ratio;
    // A fresh block of this size is new pages that the system provides only
    // as each is first written, which at the size of a large screen costs
    // more than drawing the table.
    m_image = QImage();
    const QSize device = deviceSize(size, ratio);
    const qsizetype bytes = qsizetype(device.width()) * device.height() * kBytesPerPixel;
    if (!m_pixels || m_pixels.use_count() > 1 || m_pixels->size < bytes) {
        m_pixels.reset();
        m_pixels = PixelMemory::allocate(bytes);
    }
    m_image = imageOver(m_pixels, device, ratio);
    if (!m_image.isNull() && defers()) {
        // Filled band by band together with what is drawn over it, in the cache.
        deferFill(m_image.rect(), resolveColor(fill).rgb());
    } else if (!m_image.isNull()) {
        // The image's rows follow each other without a gap.
        const QRgb pixel = resolveColor(fill).rgb();
        const qsizetype perRow = m_image.width();
        QRgb* const pixels = reinterpret_cast<QRgb*>(m_image.bits());
        forEachBandOfRows(m_image.height(), m_image.sizeInBytes(), [=](qsizetype begin, qsizetype end) {
            std::fill(pixels + begin * perRow, pixels + end * perRow, pixel);
        });
    }
    m_dirty = QRect();
    ++m_generation;
}

qsizetype ImageCanvas::spareBytes() const
{
    return m_pixels ? std::max<qsizetype>(0, m_pixels->size - m_image.sizeInBytes()) : 0;
}

void ImageCanvas::releaseSpareMemory()
{
    if (spareBytes() == 0)
        return;
    flush();
    std::shared_ptr<PixelMemory> fitting = PixelMemory::allocate(m_image.sizeInBytes());
    if (!fitting)
        return;
    std::copy_n(m_image.constBits(), m_image.sizeInBytes(), fitting->bytes.get());
    m_image = QImage();
    m_pixels = std::move(fitting);
    m_image = imageOver(m_pixels, deviceSize(m_size, m_ratio), m_ratio);
}

const QImage& ImageCanvas::image()
{
    flush();
    return m_image;
}

void ImageCanvas::setChangeListener(std::function<void(const QRect&)> listener)
{
    m_listener = std::move(listener);
}

QRect ImageCanvas::flush()
{
    return flush({}, 0);
}

QRect ImageCanvas::flush(const DrawnRows& drawn, qsizetype drawnBytes)
{
    m_painter.reset();
    drawDeferred(drawn, drawnBytes);
    return takeTouched();
}

bool ImageCanvas::defers() const
{
    return m_ratio == 1 && qsizetype(m_size.width()) * m_size.height() * kBytesPerPixel >= kLeastDeferredBytes;
}

QRect ImageCanvas::takeTouched()
{
    return std::exchange(m_dirty, QRect());
}

void ImageCanvas::deferFill(const QRect& area, QRgb color)
{
    const QRect inside = area & m_image.rect();
    if (inside.isEmpty())
        return;
    if (m_deferred.size() >= kMostDeferred)
        drawDeferred({}, 0);
    m_deferred.push_back({inside, color, {}, {}, true});
    countDeferred(inside);
}

void ImageCanvas::countDeferred(const QRect& area)
{
    m_deferredBytes += qsizetype(area.width()) * area.height() * kBytesPerPixel;
    if (!m_helpersWoken && m_deferredBytes >= kBytesForHelpers) {
        m_helpersWoken = true;
        wakeBandHelpers();
    }
}

void ImageCanvas::deferPicture(const QPoint& at, const QImage& picture, const QRect& clip)
{
    if (picture.isNull())
        return;
    const QRect inside = QRect(at, picture.size()) & clip & m_image.rect();
    if (inside.isEmpty())
        return;
    if (m_deferred.size() >= kMostDeferred)
        drawDeferred({}, 0);
    // Only these two formats come here: the frames, opaque, and the texts.
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const QImage converted = opaque || picture.format() == QImage::Format_ARGB32_Premultiplied
        ? picture
        : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const uchar* pixels = converted.constBits() + qsizetype(inside.y() - at.y()) * converted.bytesPerLine()
        + qsizetype(inside.x() - at.x()) * kBytesPerPixel;
    m_deferred.push_back({inside, 0, at, converted, opaque, pixels, converted.bytesPerLine()});
    countDeferred(inside);
}

// @return where the frame, opaque, is plain: the longest run of rows around
// its middle row that hold the colour at its centre but for a margin at
// either end, as wide as the middle row's own.
ImageCanvas::FrameShape ImageCanvas::plainMiddle(const QImage& frame)
{
    const int width = frame.width();
    const int height = frame.height();
    if (width < kLeastPlainWidth || height < kLeastPlainRows)
        return {};
    const int middleRow = height / 2;
    const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(middleRow));
    const QRgb inner = row[width / 2];
    int left = width / 2;
    while (left > 0 && row[left - 1] == inner)
        --left;
    int right = width / 2 + 1;
    while (right < width && row[right] == inner)
        ++right;
    const int margin = std::max(left, width - right);
    if (width - 2 * margin < kLeastPlainWidth)
        return {};
    const auto plain = [&](int y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        return std::all_of(pixels + margin, pixels + width - margin, [inner](QRgb p) { return p == inner; });
    };
    int top = middleRow;
    while (top > 0 && plain(top - 1))
        --top;
    int bottom = middleRow + 1;
    while (bottom < height && plain(bottom))
        ++bottom;
    return {top, bottom, margin, inner};
}

void ImageCanvas::deferFrame(const QPoint& at, const FrameKey& key, const QImage& frame)
{
    auto shape = m_frameShapes.constFind(key);
    if (shape == m_frameShapes.constEnd())
        shape = m_frameShapes.insert(key, plainMiddle(frame));
    const int width = frame.width();
    const int height = frame.height();
    const int rows = shape->bottom - shape->top;
    const QRect clip = m_image.rect();
    if (rows < kLeastPlainRows) {
        deferPicture(at, frame, clip);
        return;
    }
    const int middle = at.y() + shape->top;
    const int margin = shape->margin;
    deferPicture(at, frame, clip & QRect(at.x(), at.y(), width, shape->top));
    deferPicture(at, frame, clip & QRect(at.x(), middle, margin, rows));
    deferFill(clip & QRect(at.x() + margin, middle, width - 2 * margin, rows), shape->inner);
    deferPicture(at, frame, clip & QRect(at.x() + width - margin, middle, margin, rows));
    deferPicture(at, frame, clip & QRect(at.x(), at.y() + shape->bottom, width, height - shape->bottom));
}

void ImageCanvas::drawDeferred(const DrawnRows& drawn, qsizetype drawnBytes)
{
    if (m_deferred.empty() && !drawn)
        return;
    // The list keeps its capacity for the next drawing.
    std::vector<Deferred> list;
    list.swap(m_deferred);
    const qsizetype bytes = std::exchange(m_deferredBytes, 0) + drawnBytes;
    m_helpersWoken = false;
    const auto done = qScopeGuard([&] {
        list.clear();
        m_deferred.swap(list);
    });
    if (m_image.isNull())
        return;
    uchar* const bits = m_image.bits();
    const qsizetype stride = m_image.bytesPerLine();
    const int height = m_image.height();
    const qsizetype bands = (height + kDeferredBandRows - 1) / kDeferredBandRows;
    forEachBandOfRows(bands, bytes, [&](qsizetype first, qsizetype last) {
        for (qsizetype band = first; band < last; ++band) {
            const int top = int(band) * kDeferredBandRows;
            const int bottom = std::min(height, top + kDeferredBandRows);
            for (const Deferred& d : list) {
                const int from = std::max(top, d.area.top());
                const int to = std::min(bottom, d.area.bottom() + 1);
                const int left = d.area.left();
                const int width = d.area.width();
                for (int y = from; y < to; ++y) {
                    auto* row = reinterpret_cast<QRgb*>(bits + y * stride) + left;
                    if (!d.pixels) {
                        std::fill(row, row + width, d.color);
                        continue;
                    }
                    const auto* source = reinterpret_cast<const QRgb*>(d.pixels + (y - d.area.top()) * d.stride);
                    if (d.opaque)
                        std::copy_n(source, width, row);
                    else
                        blendRow(row, source, width);
                }
            }
            if (drawn)
                drawn(top, bottom);
        }
    });
}

QRgb ImageCanvas::pixelAt(const QPoint& point)
{
    // The latest drawing that covers the point decides, where it covers it
    // whole; a text blends with what is beneath and needs that drawn first.
    for (auto it = m_deferred.crbegin(); it != m_deferred.crend(); ++it) {
        const QRect& a = it->area;
        if (point.x() < a.left() || point.x() > a.right() || point.y() < a.top() || point.y() > a.bottom())
            continue;
        if (!it->pixels)
            return it->color;
        if (!it->opaque) {
            // Drawn, not flushed: what was touched is still to be reported.
            m_painter.reset();
            drawDeferred({}, 0);
            break;
        }
        return it->picture.pixel(point - it->at);
    }
    return m_image.pixel(point);
}

ImageCanvas::Rendered ImageCanvas::takeRendered()
{
    flush();
    Rendered rendered;
    rendered.family = m_family;
    rendered.ratio = m_ratio;
    for (auto it = m_fonts.cbegin(); it != m_fonts.cend(); ++it)
        rendered.fonts.insert(it.key(), FontMeasures{(*it)->widths, (*it)->height, (*it)->ascent, (*it)->overhang});
    rendered.sprites = std::exchange(m_sprites, {});
    for (auto it = m_earlierSprites.cbegin(); it != m_earlierSprites.cend(); ++it)
        rendered.sprites.insert(it.key(), *it);
    rendered.frames = std::exchange(m_frames, {});
    m_frameShapes.clear();
    clearFonts();
    m_earlierSprites.clear();
    m_spriteBytes = m_earlierSpriteBytes = m_frameBytes = 0;
    return rendered;
}

void ImageCanvas::adoptRendered(Rendered rendered)
{
    // What was rendered for another resolution would show blurred or blocky here.
    if (rendered.family != m_family || rendered.ratio != m_ratio)
        return;
    for (auto it = rendered.fonts.cbegin(); it != rendered.fonts.cend(); ++it) {
        if (m_fonts.size() >= kMaxFonts)
            break;
        if (!m_fonts.contains(it.key()))
            m_fonts.insert(it.key(), std::make_shared<FontEntry>(makeFont(it.key()), &m_image, *it));
    }
    adoptPictures(m_sprites, m_spriteBytes, rendered.sprites);
    adoptPictures(m_frames, m_frameBytes, rendered.frames);
}

void ImageCanvas::wholePictureDrawn()
{
    m_earlierSprites.clear();
    m_earlierSpriteBytes = 0;
}

void ImageCanvas::setFontFamily(const QString& family)
{
    m_family = family;
    clearFonts();
    m_sprites.clear();
    m_earlierSprites.clear();
    m_spriteBytes = m_earlierSpriteBytes = 0;
}

QPainter& ImageCanvas::painter()
{
    drawDeferred({}, 0);
    if (!m_painter)
        m_painter = std::make_unique<QPainter>(&m_image);
    return *m_painter;
}

void ImageCanvas::touched(const QRect& area)
{
    const QRect clipped = area & QRect(QPoint(0, 0), m_size);
    if (clipped.isEmpty())
        return;
    m_dirty |= clipped;
    if (m_listener)
        m_listener(clipped);
}

QFont ImageCanvas::makeFont(const QPair<QString, int>& nameAndSize) const
{
    QFont font(nameAndSize.first.isEmpty() ? m_family : nameAndSize.first);
    font.setPointSize(qMax(nameAndSize.second, 1));
    // Glyphs hinted to whole logical pixels would be measured for another
    // resolution than they are drawn at; above 100 % they are drawn unhinted,
    // as the window system draws the toolbar, and measured as drawn.
    font.setHintingPreference(m_ratio == 1 ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    return font;
}

ImageCanvas::FontEntry& ImageCanvas::currentFont()
{
    // Texts come in runs of one font; the last one is found without hashing its name.
    if (m_lastFont && m_lastFontSize == m_fontSize && m_lastFontName == m_fontName)
        return *m_lastFont;
    const QPair<QString, int> key(m_fontName, m_fontSize);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        if (m_fonts.size() >= kMaxFonts)
            clearFonts();
        it = m_fonts.insert(key, std::make_shared<FontEntry>(makeFont(key), &m_image));
    }
    m_lastFont = it->get();
    m_lastFontName = m_fontName;
    m_lastFontSize = m_fontSize;
    return **it;
}

void ImageCanvas::clearFonts()
{
    m_fonts.clear();
    m_lastFont = nullptr;
}

const QImage& ImageCanvas::sprite(const QString& text)
{
    const SpriteKey key{text, m_fontName, m_fontSize, m_fontColor, m_brush};
    auto it = m_sprites.constFind(key);
    if (it != m_sprites.constEnd())
        return *it;
    auto earlier = m_earlierSprites.find(key);
    if (earlier != m_earlierSprites.end()) {
        QImage picture = std::move(*earlier);
        m_earlierSprites.erase(earlier);
        m_earlierSpriteBytes -= picture.sizeInBytes();
        return keepSprite(key, std::move(picture));
    }
    FontEntry& entry = currentFont();
    const int pad = entry.overhang;
    const QRect line(pad, pad, qMax(textWidth(text), 1), qMax(entry.height, 1));
    const QRect area = line.adjusted(-pad, -pad, pad, pad);
    // Texts are rendered on one scratch image whose painter stays open: a
    // painter begun for every text costs several times the drawing itself,
    // which adds up over the first paint of the whole table.
    const QSize device = deviceSize(area.size(), m_ratio);
    if (m_scratch.width() < device.width() || m_scratch.height() < device.height()) {
        m_scratchPainter.reset();
        m_scratch = QImage(qMax(device.width(), m_scratch.width()), qMax(device.height(), m_scratch.height()),
                           QImage::Format_ARGB32_Premultiplied);
        m_scratch.setDevicePixelRatio(m_ratio);
        m_scratch.setDotsPerMeterX(kDotsPerMeter);
        m_scratch.setDotsPerMeterY(kDotsPerMeter);
    }
    if (!m_scratchPainter)
        m_scratchPainter = std::make_unique<QPainter>(&m_scratch);
    QPainter& p = *m_scratchPainter;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(device) / m_ratio), Qt::transparent);
    p.fillRect(line, resolveColor(m_brush));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(entry.font);
    p.setPen(resolveColor(m_fontColor));
    p.drawText(pad, pad + entry.ascent, text);
    // Most of the room around the line stays transparent, and drawing a
    // transparent pixel changes nothing, so at 100 % only the part with ink
    // is kept, its place in the room as its offset; a third of the bytes of
    // the table's texts. Above 100 % logical positions are not whole device
    // pixels, and the whole room is kept.
    const QRect kept = m_ratio == 1 ? inkedArea(m_scratch, device) : QRect(QPoint(0, 0), device);
    QImage picture = kept.isEmpty() ? QImage() : m_scratch.copy(kept);
    picture.setOffset(kept.topLeft());
    picture.setDevicePixelRatio(m_ratio);
    return keepSprite(key, std::move(picture));
}

const QImage& ImageCanvas::keepSprite(const SpriteKey& key, QImage picture)
{
    // The texts of the size before go first, being drawn no more.
    const auto full = [&] {
        return m_sprites.size() + m_earlierSprites.size() >= kMaxSprites
            || m_spriteBytes + m_earlierSpriteBytes + picture.sizeInBytes() > kMaxCachedBytes;
    };
    if (full()) {
        m_earlierSprites.clear();
        m_earlierSpriteBytes = 0;
    }
    if (full()) {
        m_sprites.clear();
        m_spriteBytes = 0;
    }
    m_spriteBytes += picture.sizeInBytes();
    return *m_sprites.insert(key, std::move(picture));
}

void ImageCanvas::rectangle(const TRect& rect)
{
    if (rect.isEmpty())
        return;
    const QRect r = rect.toQRect();
    if (defers()) {
        deferFill(r, resolveColor(m_brush).rgb());
        if (m_pen != m_brush) {
            const QRgb pen = resolveColor(m_pen).rgb();
            deferFill(QRect(r.left(), r.top(), r.width(), 1), pen);
            deferFill(QRect(r.left(), r.bottom(), r.width(), 1), pen);
            deferFill(QRect(r.left(), r.top(), 1, r.height()), pen);
            deferFill(QRect(r.right(), r.top(), 1, r.height()), pen);
        }
        touched(r);
        return;
    }
    QPainter& p = painter();
    p.fillRect(r, resolveColor(m_brush));
    if (m_pen != m_brush) {
        // The outline is one logical pixel wide at every resolution, as the
        // frames around it are.
        const QColor pen = resolveColor(m_pen);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), pen);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), pen);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), pen);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), pen);
    }
    touched(r);
}

void ImageCanvas::roundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return;
    // The smoothed corners blend into what lies beneath them, which around a
    // cell is plain background; frames of one size and colour are therefore
    // rendered once and then copied.
    const QPoint corner(qBound(0, qFloor(rect.Left * m_ratio), m_image.width() - 1),
                        qBound(0, qFloor(rect.Top * m_ratio), m_image.height() - 1));
    QRgb under;
    if (defers()) {
        under = pixelAt(corner);
    } else {
        m_painter.reset();
        under = m_image.pixel(corner);
    }
    const FrameKey key{rect.width(), rect.height(), ellipseWidth, ellipseHeight, m_pen, m_brush, under};
    auto it = m_frames.constFind(key);
    if (it == m_frames.constEnd()) {
        QImage frame(deviceSize(QSize(rect.width(), rect.height()), m_ratio), QImage::Format_RGB32);
        frame.setDevicePixelRatio(m_ratio);
        if (m_frames.size() >= kMaxSprites || m_frameBytes + frame.sizeInBytes() > kMaxCachedBytes) {
            m_frames.clear();
            m_frameShapes.clear();
            m_frameBytes = 0;
        }
        m_frameBytes += frame.sizeInBytes();
        frame.fill(key.under);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(resolveColor(m_pen), 1.0));
        p.setBrush(resolveColor(m_brush));
        p.drawRoundedRect(QRectF(0.5, 0.5, rect.width() - 1.0, rect.height() - 1.0), ellipseWidth / 2.0,
                          ellipseHeight / 2.0);
        p.end();
        it = m_frames.insert(key, frame);
    }
    if (defers())
        deferFrame(QPoint(rect.Left, rect.Top), key, *it);
    else
        painter().drawImage(rect.Left, rect.Top, *it);
    touched(rect.toQRect());
}

void ImageCanvas::frameRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return;
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(resolveColor(m_pen), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.width() - 1.0, rect.height() - 1.0),
                      ellipseWidth / 2.0, ellipseHeight / 2.0);
    p.restore();
    touched(rect.toQRect());
}

void ImageCanvas::hatchRoundRect(const TRect& rect, int ellipseWidth, int ellipseHeight)
{
    if (rect.isEmpty())
        return;
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath inside;
    inside.addRoundedRect(QRectF(rect.Left, rect.Top, rect.width(), rect.height()), ellipseWidth / 2.0,
                          ellipseHeight / 2.0);
    p.setClipPath(inside);
    p.setPen(QPen(resolveColor(m_pen), 1.0));
    constexpr int kHatchSpacing = 6;
    for (int d = -rect.height(); d < rect.width(); d += kHatchSpacing)
        p.drawLine(QPointF(rect.Left + d, rect.Bottom), QPointF(rect.Left + d + rect.height(), rect.Top));
    p.restore();
    touched(rect.toQRect());
}

void ImageCanvas::veilRect(const TRect& rect, TColor color, int percent)
{
    if (rect.isEmpty() || percent <= 0)
        return;
    QPainter& p = painter();
    p.save();
    p.setOpacity(std::min(percent, 100) / 100.0);
    p.fillRect(rect.toQRect(), resolveColor(color));
    p.restore();
    touched(rect.toQRect());
}

void ImageCanvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    const QImage& s = sprite(text);
    const int room = currentFont().overhang;
    const QPoint corner(x - room, y - room);
    if (defers())
        deferPicture(corner + s.offset(), s, m_image.rect());
    else
        painter().drawImage(corner + s.offset(), s);
    touched(QRect(corner, spriteRoom(text)));
}

void ImageCanvas::textRect(const TRect& rect, const QString& text, TextAlign align)
{
    if (rect.isEmpty())
        return;
    const QRect r = rect.toQRect();
    // The glyphs that rise above the line (the dots of "Ü", the tops of
    // small hinted digits) are the text's too: the rows above the rectangle
    // that they may reach are filled and drawn with it, so that they neither
    // go missing nor stay behind when another text takes the place.
    const QRect area = text.isEmpty() ? r : r.adjusted(0, -currentFont().overhang, 0, 0);
    const QImage* s = text.isEmpty() ? nullptr : &sprite(text);
    if (defers()) {
        deferFill(area, resolveColor(m_brush).rgb());
        if (s) {
            const int x = align == TextAlign::Center ? rect.Left + (rect.width() - qMax(textWidth(text), 1)) / 2
                                                     : rect.Left;
            const int room = currentFont().overhang;
            deferPicture(QPoint(x - room, rect.Top - room) + s->offset(), *s, area);
        }
        touched(area);
        return;
    }
    QPainter& p = painter();
    p.fillRect(area, resolveColor(m_brush));
    if (s) {
        const int x = align == TextAlign::Center ? rect.Left + (rect.width() - qMax(textWidth(text), 1)) / 2 : rect.Left;
        p.save();
        p.setClipRect(area);
        const int room = currentFont().overhang;
        p.drawImage(QPoint(x - room, rect.Top - room) + s->offset(), *s);
        p.restore();
    }
    touched(area);
}

void ImageCanvas::textOutClipped(int x, int y, const QString& text, const TRect& clip)
{
    if (text.isEmpty() || clip.isEmpty())
        return;
    const QImage& s = sprite(text);
    const int room = currentFont().overhang;
    const QPoint corner(x - room, y - room);
    const QRect drawn = QRect(corner, spriteRoom(text)) & clip.toQRect();
    if (drawn.isEmpty())
        return;
    if (defers()) {
        deferPicture(corner + s.offset(), s, drawn);
        touched(drawn);
        return;
    }
    QPainter& p = painter();
    p.save();
    p.setClipRect(drawn);
    p.drawImage(corner + s.offset(), s);
    p.restore();
    touched(drawn);
}

QSize ImageCanvas::spriteRoom(const QString& text)
{
    const int pad = currentFont().overhang;
    const QSize area(qMax(textWidth(text), 1) + 2 * pad, qMax(currentFont().height, 1) + 2 * pad);
    return (QSizeF(deviceSize(area, m_ratio)) / m_ratio).toSize();
}

int ImageCanvas::textWidth(const QString& text)
{
    FontEntry& entry = currentFont();
    auto it = entry.widths.constFind(text);
    if (it != entry.widths.constEnd())
        return *it;
    const int width = m_ratio == 1 ? entry.metrics.horizontalAdvance(text)
                                   : qCeil(entry.exact.horizontalAdvance(text));
    if (entry.widths.size() < kMaxSprites)
        entry.widths.insert(text, width);
    return width;
}

int ImageCanvas::textHeight(const QString&)
{
    return currentFont().height;
}

void ImageCanvas::line(int x1, int y1, int x2, int y2)
{
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(resolveColor(m_pen), 1.0));
    p.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    p.restore();
    touched(QRect(QPoint(qMin(x1, x2), qMin(y1, y2)), QPoint(qMax(x1, x2), qMax(y1, y2))).adjusted(-1, -1, 1, 1));
}

void ImageCanvas::ellipse(const TRect& rect)
{
    if (rect.isEmpty())
        return;
    QPainter& p = painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(resolveColor(m_pen), 1.0));
    p.setBrush(resolveColor(m_brush));
    p.drawEllipse(QRectF(rect.Left + 0.5, rect.Top + 0.5, rect.width() - 1.0, rect.height() - 1.0));
    p.restore();
    touched(rect.toQRect());
}
