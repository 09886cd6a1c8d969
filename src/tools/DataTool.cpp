// tabulon-data: the data maintainer's tool. It reaches the same element data,
// geometry and painting as the program, for checks from scripts.
#include "ToolSupport.h"

#include "data/Errors.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <memory>

namespace {
std::vector<tool::Command> allCommands()
{
    std::vector<tool::Command> commands = tool::tableCommands();
    for (tool::Command& command : tool::pictureCommands())
        commands.push_back(std::move(command));
    for (tool::Command& command : tool::importCommands())
        commands.push_back(std::move(command));
    return commands;
}

int usage(const std::vector<tool::Command>& commands)
{
    std::fprintf(stderr, "usage:\n");
    for (const tool::Command& command : commands)
        std::fprintf(stderr, "  tabulon-data %s\n", qPrintable(command.usage));
    return 2;
}
}

int main(int argc, char* argv[])
{
    const std::vector<tool::Command> commands = allCommands();
    const tool::Command* command = nullptr;
    if (argc >= 2)
        for (const tool::Command& candidate : commands)
            if (candidate.name == QString::fromLocal8Bit(argv[1]))
                command = &candidate;
    if (!command)
        return usage(commands);

    // A command-line tool never needs a screen; painting goes into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(2);
    try {
        return command->run(args);
    } catch (const tool::UsageError& error) {
        std::fprintf(stderr, "tabulon-data %s: %s\n", qPrintable(command->name), error.what());
        std::fprintf(stderr, "usage: tabulon-data %s\n", qPrintable(command->usage));
        return 2;
    } catch (const ETabulonError& error) {
        std::fprintf(stderr, "%s\n", error.message().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
