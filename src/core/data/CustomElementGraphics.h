#pragma once

#include "core/platform/Types.h"

#include <cstdint>

class TChemicalElementData;

// State bits of a cell painter.
inline constexpr std::uint8_t gfEraseBackground = 1;  // erase the cell first, once
inline constexpr std::uint8_t gfHighlighted = 2;      // the pointer is over the cell
inline constexpr std::uint8_t gfFocused = 4;          // the keyboard focus is on the cell
inline constexpr std::uint8_t gfVisible = 8;          // the element is shown

// Paints one element's cell. Every element owns one.
class TCustomElementGraphics {
public:
    virtual ~TCustomElementGraphics() = default;

    virtual TColor GetCategoryColor(const TChemicalElementData& data) const = 0;
    virtual void Paint(const TChemicalElementData& data, TRect rect) = 0;

    void SetData(const TChemicalElementData& data) { Color = GetCategoryColor(data); }

    std::uint8_t Flags() const { return m_flags; }
    void SetFlags(std::uint8_t flags) { m_flags = flags; }
    bool Visible() const { return m_flags & gfVisible; }
    void SetVisible(bool visible) { m_flags = visible ? (m_flags | gfVisible) : (m_flags & ~gfVisible); }

    TColor Color = clWhite;

protected:
    std::uint8_t m_flags = gfVisible;
};
