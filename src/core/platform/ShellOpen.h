#pragma once

#include <QUrl>

// The shell's "open" for an address: hands it to the system's default
// browser (or whatever the desktop has registered for the scheme).
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // @return false when no program took the address.
    virtual bool open(const QUrl& address) = 0;
};

// @return false when no program took the address; callers that only offer a
// link may ignore it.
bool shellOpen(const QUrl& address);

// Replaces the opener, for tests; nullptr restores the desktop's.
void setShellOpener(ShellOpener* opener);
