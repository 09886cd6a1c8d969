#include "core/data/JpegImage.h"

#include <turbojpeg.h>

namespace {
// Pictures are thumbnails and photographs; a header that claims more than
// this is damage, and believing it would allocate and decode without bound.
constexpr int kMaxSide = 4096;
// A progressive picture comes in about ten scans; each scan is another pass
// over the whole picture, so thousands of them would hold the decoder for
// minutes on a file of a few kilobytes.
constexpr int kMaxScans = 64;

// @return the number of scans (start-of-scan markers) in the stream, counted
// no further than one past the limit, or -1 when its markers are damaged.
int scanCount(const QByteArray& bytes, int limit)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    if (n < 2 || b[0] != 0xFF || b[1] != 0xD8)
        return -1;
    int scans = 0;
    qsizetype p = 2;
    while (p + 1 < n) {
        if (b[p] != 0xFF)
            return -1;
        const unsigned char marker = b[p + 1];
        p += 2;
        if (marker == 0xFF) {  // fill byte before a marker
            --p;
            continue;
        }
        if (marker == 0xD9)  // end of image
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (p + 1 >= n)
            return -1;
        const int length = (b[p] << 8) | b[p + 1];
        if (length < 2)
            return -1;
        p += length;
        if (marker != 0xDA)
            continue;
        if (++scans > limit)
            return scans;
        // The entropy-coded data runs to the next marker that is neither a
        // stuffed zero nor a restart marker.
        while (p + 1 < n) {
            if (b[p] != 0xFF) {
                ++p;
                continue;
            }
            const unsigned char next = b[p + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                p += 2;
            else if (next == 0xFF)
                ++p;
            else
                break;
        }
    }
    return scans;
}

class Decompressor {
public:
    Decompressor() : m_handle(tjInitDecompress()) {}
    ~Decompressor()
    {
        if (m_handle)
            tjDestroy(m_handle);
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;
    tjhandle get() const { return m_handle; }

private:
    tjhandle m_handle;
};
}

QImage TJPEGImage::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    // A handle is not reliably reusable after it met a damaged file, so every
    // picture gets its own; creating one costs far less than decoding.
    const Decompressor decompressor;
    tjhandle handle = decompressor.get();
    if (!handle)
        return {};
    auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, data, size, &width, &height, &subsampling, &colorspace) != 0)
        return {};
    // Some damaged files pass the header call without giving a size.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return {};
    const int scans = scanCount(bytes, kMaxScans);
    if (scans < 1 || scans > kMaxScans)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    if (tjDecompress2(handle, data, size, image.bits(), width, int(image.bytesPerLine()), height, TJPF_BGRX, 0) != 0)
        return {};
    return image;
}

bool TJPEGImage::LoadFromBytes(const QByteArray& bytes)
{
    m_image = decode(bytes);
    if (m_image.isNull()) {
        m_bytes.clear();
        return false;
    }
    // Resource bytes may be borrowed from the executable; keep a copy of our own.
    m_bytes = QByteArray(bytes.constData(), bytes.size());
    return true;
}

bool TJPEGImage::LoadDecoded(const QByteArray& bytes, const QImage& decoded)
{
    m_image = decoded;
    m_bytes = decoded.isNull() ? QByteArray() : QByteArray(bytes.constData(), bytes.size());
    return !m_image.isNull();
}

bool TJPEGImage::Assign(const TJPEGImage& source)
{
    m_bytes = source.m_bytes;
    m_image = source.m_image;
    return !m_image.isNull();
}
