#pragma once

#include "core/data/DataEdition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

class TPerodicTable;
class Canvas;

namespace tool {

// Wrong arguments; the tool prints the usage and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Command {
    QString name;
    QString usage;
    // The command's own arguments, without the command name.
    int (*run)(const QStringList& args);
    bool needsGui = false;
};

// @return the text as a JSON string literal, quotes included.
QString jsonString(const QString& text);
// @return the integer, or throws UsageError; negative numbers are values, not options.
int toInt(const QString& text);
// Removes "--name VALUE" from the arguments.
// @return the value, or an empty text when the option is absent.
QString takeOption(QStringList& args, const QString& name);
void requireCount(const QStringList& args, int count);
void print(const QString& line);

// Removes "--edition standard|current" from the arguments.
// @return the edition named, the standard one when the option is absent; throws
// UsageError for any other name.
TDataEdition takeEdition(QStringList& args);

// @return the table loaded from the edition's built-in data, or from the file when a path is given.
std::unique_ptr<TPerodicTable> loadTable(const QString& dataFile = {}, Canvas* canvas = nullptr,
                                         TDataEdition edition = TDataEdition::Standard);

std::vector<Command> tableCommands();
// import DIR OUT: the element data stream from saved article pages.
std::vector<Command> importCommands();
// licence, thumbnail, picture: an element's pictures and their licence
// records; archive: building and listing picture archives.
std::vector<Command> pictureCommands();

}  // namespace tool
