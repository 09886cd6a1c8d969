// tabulon-data: the data maintainer's tool. It reaches the same element data,
// geometry and painting as the program, for checks from scripts.
#include "ToolSupport.h"

#include "core/data/Errors.h"
#include "core/platform/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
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

int usage(const std::vector<tool::Command>& commands, std::FILE* out = stderr)
{
    std::fprintf(out, "usage:\n");
    for (const tool::Command& command : commands)
        std::fprintf(out, "  tabulon-data %s\n", qPrintable(command.usage));
    std::fprintf(out, "  tabulon-data --help | --version\n");
    return out == stderr ? 2 : 0;
}
}

int main(int argc, char* argv[])
{
    const std::vector<tool::Command> commands = allCommands();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tabulon-data %s\n", kTabulonVersion);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return usage(commands, stdout);
    const tool::Command* command = nullptr;
    if (argc >= 2)
        for (const tool::Command& candidate : commands)
            if (candidate.name == QString::fromLocal8Bit(argv[1]))
                command = &candidate;
    if (!command)
        return usage(commands);
    // The command's arguments are the tool's own: Qt sees none of them, or it
    // would take some as its options (--style, -platform, ...).
    QStringList args;
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    int qtArgc = 1;

    // A command-line tool never needs a screen; painting goes into images.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (command->needsGui)
        app = std::make_unique<QGuiApplication>(qtArgc, argv);
    else
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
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
