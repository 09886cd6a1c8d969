#pragma once

#include "core/platform/ShellOpen.h"

#include <vector>

// Records the addresses handed to the shell instead of opening them.
class FakeShellOpener final : public ShellOpener {
public:
    bool open(const QUrl& address) override
    {
        opened.push_back(address);
        return result;
    }

    std::vector<QUrl> opened;
    bool result = true;
};
