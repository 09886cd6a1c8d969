#pragma once

#include "core/data/ElementStyle.h"
#include "core/platform/Types.h"

#include <QString>

#include <optional>
#include <vector>

class Canvas;

// The colour key that stands in the empty area above the transition metals:
// a swatch with its caption for each of the ten categories, and a line that
// shows the colours the atomic number takes by phase.
struct ColorLegendItem {
    TRect swatch;  // empty for the phase words, which show their colour in the text
    TRect text;
    QString caption;
    TColor textColor;
};

struct ColorLegendLayout {
    int fontSize = 0;
    std::vector<ColorLegendItem> items;
};

// The categories' captions, in the order of the colour slots.
const std::array<QString, kCategoryColorCount>& LegendCategoryCaptions();

// @return where the legend's parts go inside the area, at the largest font
// size from 8 down to 6 points at which all of it fits, or nothing when the
// area is too small for a legible legend. The canvas gives the text metrics;
// its font size is left changed.
std::optional<ColorLegendLayout> LayoutColorLegend(Canvas& canvas, const TRect& area);

// Draws the legend into the area; draws nothing when it does not fit. The
// captions are drawn without clipping over what is there, so the area must
// be plain background first. Leaves
// the canvas at font size 8, black pen and font, and the background brush.
// @return true when the legend was drawn.
bool PaintColorLegend(Canvas& canvas, const TRect& area, const TCategoryColors& colors, TColor background);
