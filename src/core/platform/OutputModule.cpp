#include "core/platform/OutputModule.h"

#include "core/platform/AppPaths.h"

#include <QLibrary>

namespace {
// Loaded once, by whichever thread asks first; it stays loaded, as Qt's
// libraries under it cannot be unloaded.
struct LoadedModule {
    explicit LoadedModule(const QString& path) : library(path)
    {
        library.setLoadHints(QLibrary::PreventUnloadHint);
        loaded = library.load();
    }
    QLibrary library;
    bool loaded = false;
};

LoadedModule& outputModule()
{
    static LoadedModule module(findProgramFile(QStringLiteral("lib") + kOutputModuleName + QStringLiteral(".so")));
    return module;
}
}

QFunctionPointer OutputModuleFunction(const char* symbol, QString* reason)
{
    LoadedModule& module = outputModule();
    const QFunctionPointer function = module.loaded ? module.library.resolve(symbol) : nullptr;
    if (!function && reason)
        *reason = module.library.errorString();
    return function;
}
