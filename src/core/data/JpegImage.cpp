#include "core/data/JpegImage.h"

#include <turbojpeg.h>

namespace {
// Pictures are thumbnails and photographs; a header that claims more than
// this is damage, and believing it would allocate without bound.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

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
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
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

bool TJPEGImage::Assign(const TJPEGImage& source)
{
    m_bytes = source.m_bytes;
    m_image = source.m_image;
    return !m_image.isNull();
}
