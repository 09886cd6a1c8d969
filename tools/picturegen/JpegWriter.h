#pragma once

#include <QByteArray>
#include <QImage>

// Baseline JPEG, as the program's reader expects and every viewer can show.
class JpegWriter {
public:
    // @return the encoded picture; throws std::runtime_error when the encoder fails.
    static QByteArray encode(const QImage& image, int quality);
};
