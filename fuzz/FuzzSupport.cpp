#include "FuzzSupport.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {
void abortOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::abort();
}
}

namespace fuzz {
void makeQtWarningsFatal()
{
    qInstallMessageHandler(abortOnWarning);
}

void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}
}
