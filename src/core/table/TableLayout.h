#pragma once

#include "core/data/DataEdition.h"

#include <QString>

#include <array>
#include <cstdint>

// The fixed grid of the table: 10 rows of 19 cells. Row 0 is the band of the
// group captions and column 0 that of the period captions; rows 8 and 9 hold
// the lanthanides and actinides.
inline constexpr int kGridColumns = 19;
inline constexpr int kGridRows = 10;
inline constexpr int kElementCount = 118;
inline constexpr int kLanthanideRow = 8;
inline constexpr int kActinideRow = 9;

using LayoutGridTable = std::array<std::array<std::uint8_t, kGridColumns>, kGridRows>;
extern const LayoutGridTable LayoutGrid;

struct CellPosition {
    std::int32_t Column;
    std::int32_t Row;
};
// Indexed by element number 0 to 118; entry 0 is (0, 0).
extern const std::array<CellPosition, kElementCount + 1> CellPositions;

// @return the element's article title on the German-language Wikipedia for the
// edition of the data, or an empty text for numbers outside 1 to 118. The
// titles equal the edition's names, except titanium's "Titan_(Element)".
QString ArticleTitle(int number, TDataEdition edition = TDataEdition::Standard);

// @return true for the lanthanides 57 to 71 and actinides 89 to 103, whose
// rows sit a third of a row lower.
constexpr bool isSeriesElement(int number)
{
    return (number >= 57 && number <= 71) || (number >= 89 && number <= 103);
}
