#pragma once

#include "platform/Types.h"

#include <QString>

#include <array>
#include <cstdint>

// Group caption choices; 0 to 3 are also the table's caption styles.
inline constexpr std::uint8_t kGroupNamesNone = 0;
inline constexpr std::uint8_t kGroupNamesCas = 1;
inline constexpr std::uint8_t kGroupNamesOldIupac = 2;
inline constexpr std::uint8_t kGroupNamesIupac = 3;
inline constexpr std::uint8_t kGroupNamesToggleByClick = 4;

inline constexpr int kCategoryColorCount = 10;

// The user's choices for the run of the program. Nothing is stored between runs.
class TTabulonSettings {
public:
    TTabulonSettings();

    // Index must lie in 0 to 9.
    TColor GetColor(int index) const { return Colors[std::size_t(index)]; }
    void SetColor(int index, TColor value) { Colors[std::size_t(index)] = value; }

    // The colours of the ten categories as the cells show them, in the order
    // of the colour page: alkali metals, alkaline earth metals, halogens,
    // noble gases, lanthanides, actinides, transition metals, metals,
    // metalloids, non-metals.
    static const std::array<TColor, kCategoryColorCount>& DefaultColors();

    std::uint8_t GroupNames = 0;
    std::uint8_t ShowPeriods = 0;
    std::uint16_t Details = 0;
    QString FontName;
    std::int32_t FontSize = 0;
    std::uint8_t FontFit = 0;
    std::array<TColor, kCategoryColorCount> Colors{};
    std::int32_t HintFormWidth = 220;
    std::int32_t HintFormHeight = 0;
    TColor HintFormColor = 0xFFFFEA;
    std::int32_t HintFormDelay = 0;
    std::uint8_t AutoUpdateOptions = 4;
    std::uint8_t InternalLinkOptions = 0;
    std::uint8_t BrowserLinkOptions = 0;
    bool WikipediaPrintView = false;
};
