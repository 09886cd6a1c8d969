/*
 * Converts between Windows-1252 bytes and UTF-16 through one table, indexed when decoding and
 * searched when encoding, so every byte survives the round trip.
 */
#include "core/platform/CodePage.h"

#include <array>

namespace {
// Characters of the bytes 0x80 to 0x9F; everything else equals Latin-1.
constexpr std::array<char16_t, 32> kHighRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // Where char is signed, 0x80 and above would be negative and miss the table's range.
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighRange[byte - 0x80]) : QChar(byte);
    }
    return text;
}

int windows1252Byte(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    // U+20AC sits at index 0 and gives 0x80; U+0080 is not in the table and gives -1.
    for (std::size_t i = 0; i < kHighRange.size(); ++i)
        if (kHighRange[i] == code)
            return int(0x80 + i);
    return -1;
}
