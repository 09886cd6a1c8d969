#include "core/platform/LargeImage.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {
// Below this, an image's page faults are few enough.
constexpr qsizetype kLargeFromBytes = 4 * 1024 * 1024;
constexpr std::uintptr_t kLargePageBytes = 2 * 1024 * 1024;

#if defined(MADV_HUGEPAGE)
struct Mapping {
    void* start;
    std::size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// @return memory of the length (a multiple of the large page) that starts
// on a large page, or nullptr.
void* mapAligned(std::size_t length)
{
    // Mapped one large page longer, so that an aligned start lies inside;
    // what lies before and after it goes back at once.
    const std::size_t mapped = length + kLargePageBytes;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    if (aligned > begin)
        munmap(raw, aligned - begin);
    const std::uintptr_t end = begin + mapped;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    return reinterpret_cast<void*>(aligned);
}
#endif
}

QImage newLargeImage(const QSize& size, QImage::Format format)
{
#if defined(MADV_HUGEPAGE)
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = ((qsizetype(size.width()) * depth + 31) / 32) * 4;
    const qsizetype bytes = bytesPerLine * size.height();
    if (size.isEmpty() || bytes < kLargeFromBytes)
        return QImage(size, format);
    const std::size_t length = (std::size_t(bytes) + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
    void* start = mapAligned(length);
    if (!start)
        return QImage(size, format);
    madvise(start, length, MADV_HUGEPAGE);
    return QImage(static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format, &unmap,
                  new Mapping{start, length});
#else
    return QImage(size, format);
#endif
}
