#include "ToolSupport.h"

#include "core/platform/Types.h"
#include "core/table/PeriodicTable.h"

namespace tool {
namespace {

// Builds the element data stream from a folder of saved article pages, the
// way the program does with its folder "Data" beside the executable.
int importPages(const QStringList& args)
{
    requireCount(args, 2);
    const TPerodicTable table(nullptr, clBtnFace, loArticlePages, {}, args[0]);
    table.SaveElementData(args[1]);
    return 0;
}

}  // namespace

std::vector<Command> importCommands()
{
    return {
        {QStringLiteral("import"), QStringLiteral("import DIR OUT"), importPages},
    };
}

}  // namespace tool
