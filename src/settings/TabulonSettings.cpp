#include "settings/TabulonSettings.h"

const std::array<TColor, kCategoryColorCount>& TTabulonSettings::DefaultColors()
{
    static const std::array<TColor, kCategoryColorCount> colors = {
        0x0045FF, 0x008CFF, 0x8CE6F0, 0xFACE87, 0xDDA0DD, 0xD670DA, 0x8080F0, 0xA9A9A9, 0x3F85CD, 0x32CD32,
    };
    return colors;
}

// The colour slots start on the cells' own colours, so that the colour page
// shows what the table shows and confirming it keeps them.
TTabulonSettings::TTabulonSettings() : Colors(DefaultColors()) {}
