#pragma once

#include <QByteArray>
#include <QImage>

// A JPEG picture: the encoded bytes and the decoded image. Decoding never
// throws; a picture that does not decode simply does not load.
class TJPEGImage {
public:
    // @return true when the bytes decoded into a picture; false leaves this image empty.
    bool LoadFromBytes(const QByteArray& bytes);
    // Takes bytes decoded elsewhere (on another thread) with their picture.
    // @return false, leaving this image empty, when the picture is null.
    bool LoadDecoded(const QByteArray& bytes, const QImage& decoded);
    // @return true when the other picture was copied; false leaves this image empty.
    bool Assign(const TJPEGImage& source);

    bool isEmpty() const { return m_image.isNull(); }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    const QImage& image() const { return m_image; }
    const QByteArray& bytes() const { return m_bytes; }

    // @return the decoded picture, or a null image when the bytes are no
    // readable JPEG, or one larger than 4096 pixels on a side or in more than
    // 64 scans (checked before anything is decoded).
    static QImage decode(const QByteArray& bytes);

private:
    QByteArray m_bytes;
    QImage m_image;
};
