/*
 * Draws a second table with the settings of the shown one onto any painter, and words the lines
 * printed with it. PaintTablePicture takes its size from TablePictureSize, carries the settings
 * over one by one and lets the search do the drawing. ColoringCaption and DataSourceLine only
 * build texts and need no table.
 */
#include "core/table/TablePicture.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/PainterCanvas.h"
#include "core/platform/Version.h"
#include "core/table/PeriodicTable.h"

#include <QPainter>

namespace {
// The table's area in a main window of the standard size.
const QSize kStandardTableSize(926, 544);
}

// Both sides must be positive: a table 500 wide and 0 high still gets 926 by 544.
QSize TablePictureSize(const TPerodicTable& shown)
{
    if (shown.Width() > 0 && shown.Height() > 0)
        return QSize(shown.Width(), shown.Height());
    return kStandardTableSize;
}

// A new setting that changes the look of the table must be carried over here too, or pictures will
// lack it.
void PaintTablePicture(const TPerodicTable& shown, QPainter& painter, int highlighted)
{
    const QSize size = TablePictureSize(shown);
    // Declared before the table that keeps a pointer to it, so it is also destroyed after it.
    PainterCanvas canvas(painter);
    TPerodicTable copy(&canvas, clWhite, loBuiltIn, {}, {}, shown.Edition());
    copy.SetSize(size.width(), size.height());
    copy.SetCellStyle(shown.CellStyle());
    copy.SetPeriodCaptions(shown.PeriodCaptions());
    copy.GroupCaptionStyle = shown.GroupCaptionStyle;
    copy.SetLegend(shown.LegendShown(), shown.LegendColors());
    copy.SetNoMatchNote(shown.NoMatchNote());
    // Paper has no choice box above the key, so the key takes the whole area.
    copy.SetColoring(shown.Coloring());
    // Set before the drawing below, and added to the flags the element already has.
    if (const TChemicalElement* element = copy.GetElement(highlighted); element && element->Graphics())
        element->Graphics()->SetFlags(element->Graphics()->Flags() | gfHighlighted);
    // Must come before the search draws, or it would cover the table.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    // Drawing the search draws the whole table once.
    copy.ApplySearch(shown.SearchText());
}

QString ColoringCaption(const TTableColoring& coloring)
{
    // Colourings by state and by discovery depend on a chosen temperature or year, so their
    // captions are replaced by ones that name it.
    QString what = colorByCaption(coloring.By);
    if (coloring.By == TColorBy::State)
        what = QStringLiteral("Aggregatzustand bei ") + temperatureCaption(coloring.StateTemperature);
    else if (coloring.By == TColorBy::Discovery)
        what = QStringLiteral("Entdeckung bis ") + discoveryYearCaption(coloring.DiscoveredUntil);
    return QStringLiteral("Färbung: ") + what;
}

QString DataSourceLine(TDataEdition edition)
{
    const QString data = edition == TDataEdition::Current
        ? QStringLiteral("Elementdaten: aktueller Stand (IUPAC-Namen bis Oganesson, Atommassen der IUPAC von 2021); "
                         "Quelle: Infoboxen der deutschsprachigen Wikipedia")
        : QStringLiteral("Elementdaten: Stand des Periodensystems von 2009 (Atommassen der IUPAC von 2005); "
                         "Quelle: Infoboxen der deutschsprachigen Wikipedia, CRC Handbook und WebElements");
    return data + QStringLiteral(" – Tabulon ") + QLatin1String(kTabulonVersion);
}
