#pragma once

#include "core/data/DataEdition.h"
#include "core/table/TableColoring.h"

#include <QSize>
#include <QString>

class QPainter;
class TPerodicTable;

// @return the size in pixels at which a picture of the table is laid out:
// the table's own size, or the size it has in a window of the standard size
// while it has none yet.
QSize TablePictureSize(const TPerodicTable& shown);

// Draws the table as it is shown (edition, cells, captions, legend, search)
// onto the painter, laid out at TablePictureSize and on a white ground, as
// shapes and texts. The window's own table and canvas stay untouched: a copy
// of the table is drawn. Element `highlighted` (none for 0) is drawn highlighted.
// @throws ETabulonError when the edition's built-in data cannot be read.
void PaintTablePicture(const TPerodicTable& shown, QPainter& painter, int highlighted = 0);

// @return what the cells are coloured by, for the foot of a printed page:
// "Färbung: Dichte", "Färbung: Aggregatzustand bei 298 K (24,85 °C)".
QString ColoringCaption(const TTableColoring& coloring);

// @return one line that names the edition of the element data and its source,
// for the foot of a printed page.
QString DataSourceLine(TDataEdition edition);
