#pragma once

#include <QString>

#include "core/platform/AppPaths.h"

// Installs a fake behind one of the platform's seams for the lifetime of the
// guard. Restoring happens in the destructor, so a failing ASSERT that leaves
// the test early cannot leave the fake installed for the tests that follow.
//
//     FakeShellOpener shell;
//     const ScopedSeam<ShellOpener> guard(setShellOpener, &shell);
template <typename Interface>
class ScopedSeam {
public:
    using Setter = void (*)(Interface*);

    ScopedSeam(Setter set, Interface* fake) : m_set(set) { m_set(fake); }
    ~ScopedSeam() { m_set(nullptr); }

    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Setter m_set;
};

// Makes executableDir() answer the given folder while the guard lives.
class ScopedExecutableDir {
public:
    explicit ScopedExecutableDir(const QString& folder) { setExecutableDirOverride(folder); }
    ~ScopedExecutableDir() { setExecutableDirOverride(QString()); }

    ScopedExecutableDir(const ScopedExecutableDir&) = delete;
    ScopedExecutableDir& operator=(const ScopedExecutableDir&) = delete;
};
