#pragma once

#include <QColor>
#include <QRect>

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Colours are kept in the $BBGGRR layout (low byte red) that the element
// data, the settings record and the cell painter all speak. Values with the
// top bit set name system colours, which resolveColor() turns into real ones.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor kSystemColorFlag = 0x80000000;
inline constexpr TColor clBtnFace = kSystemColorFlag | 15;
inline constexpr TColor clWindow = kSystemColorFlag | 5;
inline constexpr TColor clWindowText = kSystemColorFlag | 8;

constexpr TColor rgbColor(int red, int green, int blue)
{
    return TColor(red & 0xFF) | TColor(green & 0xFF) << 8 | TColor(blue & 0xFF) << 16;
}

// @return the displayable colour; system colours resolve to the classic
// desktop values so that pictures of the table look the same everywhere.
QColor resolveColor(TColor color);

// @return the $BBGGRR value of an ordinary colour (alpha is dropped).
TColor fromQColor(const QColor& color);

// A pixel rectangle (left, top, right, bottom); right and bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool isEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect toQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect fromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Geometry is computed in floating point and rounded to the nearest integer,
// ties to the even neighbour (in the default rounding mode).
inline int roundHalfEven(double value)
{
#if defined(__SSE2__)
    // The processor's conversion rounds so, without a call into the maths
    // library, whose code start-up would otherwise map for this alone.
    return _mm_cvtsd_si32(_mm_set_sd(value));
#else
    return int(std::nearbyint(value));
#endif
}
