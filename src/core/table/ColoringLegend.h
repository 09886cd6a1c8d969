#pragma once

#include "core/data/ElementStyle.h"
#include "core/platform/Types.h"
#include "core/table/TableColoring.h"

class Canvas;

// The key of the table's colouring, in the legend area above the transition
// metals: the category key for the categories and for the discovery over
// time (whose cells keep those colours); for a property its scale as a bar
// from the smallest to the largest value with the unit, and the hatched grey
// of "keine Angabe"; for the state of matter the four states at the
// temperature.

// Draws the key into the area; draws nothing when it does not fit. Leaves
// the canvas at font size 8, black pen and font, and the background brush.
// @return true when the key was drawn.
bool PaintColoringLegend(Canvas& canvas, const TRect& area, const TTableColoring& coloring,
                         const TCategoryColors& colors, TColor background);

// @return the key's heading for a colouring by property or state ("Dichte
// in g/cm³, logarithmisch", "Aggregatzustand bei 298 K (24,85 °C)"), or an
// empty text for the category key.
QString ColoringLegendCaption(const TTableColoring& coloring);
// @return the texts at the scale's two ends ("0,7", "3,98"), empty for the
// choices without a scale.
std::pair<QString, QString> ColoringScaleEnds(const TTableColoring& coloring);
