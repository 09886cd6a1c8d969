#pragma once

// Has the application's root in the accessibility tree list only the windows
// that are shown. Qt lists every top-level window that was ever made, so a
// screen reader would otherwise find the windows the program keeps hidden
// for later (the picture viewer, the browser window, the finished
// load-progress window) beside the one on the screen. Call once, after the
// application object exists and before anything asks for its tree.
void installShownWindowsAccessible();
