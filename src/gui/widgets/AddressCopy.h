#pragma once

class QUrl;
class QWidget;

// Puts the address on the clipboard, fully encoded so that every program it
// is pasted into reads the same address, and says "Adresse kopiert" beside
// the pointer for a moment, as a tooltip of the widget.
void CopyAddressWithNotice(const QUrl& address, QWidget* widget);
