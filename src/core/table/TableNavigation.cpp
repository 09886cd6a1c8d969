/*
 * Turns a key's move into a walk over the layout grid. NavigateTable looks up the cell of the
 * focused element and picks a step of one column or one row; firstVisibleFrom stops at the nearest
 * visible element, and lastVisibleFrom repeats that walk until nothing is left. First and Last
 * ignore the grid and go by atomic number. Throughout, 0 means that no element was found.
 */
#include "core/table/TableNavigation.h"

#include "core/table/TableLayout.h"

namespace {

// Outside the grid the answer is 0, the same as for an empty cell.
int elementAt(int column, int row)
{
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows)
        return 0;
    return LayoutGrid[row][column];
}

// @return the first visible element met walking from (column, row) by the
// step, the start itself excluded, or 0 when the walk leaves the grid.
int firstVisibleFrom(int column, int row, int dColumn, int dRow, const ElementVisibility& visible)
{
    // Stepping before the first test is what leaves out the start. The step must not be (0, 0), or
    // the walk could stay on one cell for ever.
    for (column += dColumn, row += dRow; column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows;
         column += dColumn, row += dRow) {
        const int n = elementAt(column, row);
        if (n != 0 && visible(n))
            return n;
    }
    return 0;
}

// @return the visible element furthest along the step from (column, row),
// or 0 when there is none.
int lastVisibleFrom(int column, int row, int dColumn, int dRow, const ElementVisibility& visible)
{
    int found = 0;
    // Each find becomes the next start, so the last one before the 0 is the furthest. ColumnBottom
    // from 21 meets 39, 57 and 89 and returns 89.
    for (int n = firstVisibleFrom(column, row, dColumn, dRow, visible); n != 0;
         n = firstVisibleFrom(CellPositions[n].Column, CellPositions[n].Row, dColumn, dRow, visible))
        found = n;
    return found;
}

int firstVisibleByNumber(const ElementVisibility& visible)
{
    for (int n = 1; n <= kElementCount; ++n)
        if (visible(n))
            return n;
    return 0;
}

int lastVisibleByNumber(const ElementVisibility& visible)
{
    for (int n = kElementCount; n >= 1; --n)
        if (visible(n))
            return n;
    return 0;
}

} // namespace

int NavigateTable(int from, TableMove move, const ElementVisibility& visible)
{
    if (from < 1 || from > kElementCount)
        return firstVisibleByNumber(visible);

    // The element `from` need not be visible itself; only its place matters. Right from 56 skips
    // the empty column 3 and reaches 72.
    const int column = CellPositions[from].Column;
    const int row = CellPositions[from].Row;
    int to = 0;
    switch (move) {
    case TableMove::Left:
        to = firstVisibleFrom(column, row, -1, 0, visible);
        break;
    case TableMove::Right:
        to = firstVisibleFrom(column, row, 1, 0, visible);
        break;
    case TableMove::Up:
        to = firstVisibleFrom(column, row, 0, -1, visible);
        break;
    case TableMove::Down:
        to = firstVisibleFrom(column, row, 0, 1, visible);
        break;
    case TableMove::RowStart:
        to = lastVisibleFrom(column, row, -1, 0, visible);
        break;
    case TableMove::RowEnd:
        to = lastVisibleFrom(column, row, 1, 0, visible);
        break;
    case TableMove::ColumnTop:
        to = lastVisibleFrom(column, row, 0, -1, visible);
        break;
    case TableMove::ColumnBottom:
        to = lastVisibleFrom(column, row, 0, 1, visible);
        break;
    case TableMove::First:
        to = firstVisibleByNumber(visible);
        break;
    case TableMove::Last:
        to = lastVisibleByNumber(visible);
        break;
    }
    // Here `from` comes back untested, so a hidden element keeps the focus when the move finds
    // nothing.
    return to != 0 ? to : from;
}
