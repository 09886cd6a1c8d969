#include "core/settings/TabulonSettings.h"

// The colour slots start on the cells' own colours, so that the colour page
// shows what the table shows and confirming it keeps them.
TTabulonSettings::TTabulonSettings() : Colors(DefaultCategoryColors()) {}
