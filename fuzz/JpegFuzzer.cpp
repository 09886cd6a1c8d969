// JPEG decoding of thumbnails and photographs: any bytes either decode into
// a picture within the size bound or give no picture, and never crash.
#include "FuzzSupport.h"

#include "core/data/JpegImage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::makeQtWarningsFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    TJPEGImage image;
    const bool loaded = image.LoadFromBytes(bytes);
    FUZZ_CHECK(loaded == !image.isEmpty());
    if (!loaded) {
        FUZZ_CHECK(image.bytes().isEmpty());
        return 0;
    }
    FUZZ_CHECK(image.width() > 0 && image.height() > 0);
    FUZZ_CHECK(image.bytes() == bytes);
    TJPEGImage copy;
    FUZZ_CHECK(copy.Assign(image));
    FUZZ_CHECK(copy.image() == image.image());
    return 0;
}
