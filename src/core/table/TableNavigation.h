#pragma once

#include <functional>

// The keys that move the keyboard focus through the table.
enum class TableMove {
    Left,
    Right,
    Up,
    Down,
    RowStart,     // Home
    RowEnd,       // End
    First,        // Ctrl+Home
    Last,         // Ctrl+End
    ColumnTop,    // PageUp
    ColumnBottom, // PageDown
};

// Tells whether element n (1 to 118) can take the focus, i.e. is not hidden by the search.
using ElementVisibility = std::function<bool(int n)>;

// Walks the fixed grid: moves skip empty places and invisible elements, and
// the lanthanide and actinide rows continue the columns they are drawn in.
//
// @return the element the focus moves to, or `from` itself when no visible
// element lies in that direction. With `from` outside 1 to 118 (nothing focused
// yet) the result is the first visible element, or 0 when none is visible.
int NavigateTable(int from, TableMove move, const ElementVisibility& visible);
