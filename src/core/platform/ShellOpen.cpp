/*
 * Passes addresses to a replaceable opener, else to the desktop's. The replacement is not owned,
 * so it must stay alive until it is reset.
 */
#include "core/platform/ShellOpen.h"

#include <QDesktopServices>

namespace {
class DesktopShellOpener final : public ShellOpener {
public:
    bool open(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

ShellOpener* g_opener = nullptr;
}

bool shellOpen(const QUrl& address)
{
    if (g_opener)
        return g_opener->open(address);
    static DesktopShellOpener desktop;
    return desktop.open(address);
}

void setShellOpener(ShellOpener* opener)
{
    g_opener = opener;
}
