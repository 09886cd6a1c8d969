#pragma once

#include <cstdint>
#include <optional>

// The choices of the settings record as types. The record keeps the stored
// bytes, which may hold values no choice names (the dialog shows those as no
// choice and keeps them); whoever acts on a choice decodes it here first.

// Group captions of the table. The record's GroupNames adds ToggleByClick.
enum class TGroupCaptionStyle : std::uint8_t { None = 0, Cas = 1, OldIupac = 2, Iupac = 3 };
inline constexpr std::uint8_t kGroupNamesToggleByClick = 4;

// Where the period and shell captions stand, as ShowPeriods stores it.
enum class TPeriodCaptions : std::uint8_t {
    None = 0,
    BothLeft = 1,
    PeriodLeft = 2,
    ShellLeft = 3,
    BothRight = 4,
    PeriodRight = 5,
    ShellRight = 6,
};

// The details a cell can show, in the order of the dialog's list; bit i of
// the record's Details is detail i.
enum class TCellDetail : std::uint8_t {
    Symbol = 0,
    AtomicNumber,
    Name,
    CASNumber,
    Category,
    AtomicMass,
    AtomicRadius,
    Phase,
    MeltingPoint,
    BoilingPoint,
    Appearance,
    ElectronConfiguration,
    GroupPeriodBlock,
};
inline constexpr int kCellDetailCount = 13;
inline constexpr std::uint16_t kAllCellDetails = (1u << kCellDetailCount) - 1;
constexpr std::uint16_t detailBit(TCellDetail detail) { return std::uint16_t(1u << unsigned(detail)); }

// How the cell texts are fitted into a cell.
enum class TFontFit : std::uint8_t {
    ShrinkThenHide = 0,  // shrink a text until it fits, then leave out details, the last first
    Clip = 1,            // keep the size and clip at the cell's inner edge
    Hide = 2,            // keep the size and leave out what does not fit whole
    Grow = 3,            // sizes grow with the cell, then fit as ShrinkThenHide
};

// Where links inside the program go.
enum class TInternalLinkOption : std::uint8_t {
    DetailsInternal = 0,  // element links in the browser window, the toolbar link in the default browser
    AllInternal = 1,
    AllDefaultBrowser = 2,
    CopyToClipboard = 3,
    Disabled = 4,
};

// Where links clicked inside the browser window's pages go. The record stores
// the dialog's item index plus one, so that 0 can mean "nothing chosen".
enum class TBrowserLinkOption : std::uint8_t {
    NotChosen = 0,
    InWindow = 1,
    DefaultBrowser = 2,
    CopyToClipboard = 3,
    Disabled = 4,
};

// @return the choice a stored byte names, or nothing for a value outside it.
template <typename Choice, std::uint8_t Last>
constexpr std::optional<Choice> choiceOf(std::uint8_t stored)
{
    if (stored > Last)
        return std::nullopt;
    return Choice(stored);
}

constexpr std::optional<TGroupCaptionStyle> groupCaptionStyleOf(std::uint8_t v) { return choiceOf<TGroupCaptionStyle, 3>(v); }
constexpr std::optional<TPeriodCaptions> periodCaptionsOf(std::uint8_t v) { return choiceOf<TPeriodCaptions, 6>(v); }
constexpr std::optional<TFontFit> fontFitOf(std::uint8_t v) { return choiceOf<TFontFit, 3>(v); }
constexpr std::optional<TInternalLinkOption> internalLinkOptionOf(std::uint8_t v) { return choiceOf<TInternalLinkOption, 4>(v); }
constexpr std::optional<TBrowserLinkOption> browserLinkOptionOf(std::uint8_t v) { return choiceOf<TBrowserLinkOption, 4>(v); }

// The browser-link radio group lists the options from InWindow on; item
// index -1 (nothing chosen) is NotChosen.
constexpr int browserLinkItemIndex(std::uint8_t stored) { return int(stored) - 1; }
constexpr std::uint8_t browserLinkFromItemIndex(int itemIndex) { return std::uint8_t(itemIndex + 1); }

constexpr std::uint8_t storedValue(auto choice) { return std::uint8_t(choice); }
