#include "core/settings/TabulonSettings.h"

#include "core/table/ElementSheet.h"

namespace {
QString columnsHiddenAtFirst()
{
    QStringList keys;
    for (const TSheetColumn& column : SheetColumns())
        if (column.hiddenAtFirst)
            keys << column.key;
    return keys.join(u',');
}
}

// The colour slots start on the cells' own colours, so that the colour page
// shows what the table shows and confirming it keeps them.
TTabulonSettings::TTabulonSettings() : Colors(DefaultCategoryColors()), DataSheetHiddenColumns(columnsHiddenAtFirst()) {}
