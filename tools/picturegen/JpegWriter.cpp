#include "JpegWriter.h"

#include <turbojpeg.h>

#include <stdexcept>
#include <string>

QByteArray JpegWriter::encode(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle handle = tjInitCompress();
    if (!handle)
        throw std::runtime_error("cannot start the JPEG encoder");
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Neither progressive nor arithmetic coding: a plain baseline file.
    const int rc = tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB,
                               &out, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    if (rc != 0) {
        const std::string message = tjGetErrorStr2(handle);
        tjFree(out);
        tjDestroy(handle);
        throw std::runtime_error("JPEG encoder: " + message);
    }
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}
