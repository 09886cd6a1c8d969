#include "ToolSupport.h"

#include "core/data/Errors.h"
#include "core/platform/SafeFile.h"
#include "core/platform/Types.h"
#include "core/table/PeriodicTable.h"

#include <QBuffer>

#include <cstdio>

namespace tool {

QString jsonString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QStringLiteral("\\\""); break;
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

int toInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw UsageError("not an integer: " + text.toStdString());
    return value;
}

QString takeOption(QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    if (at + 1 >= args.size())
        throw UsageError("missing value after " + name.toStdString());
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

void requireCount(const QStringList& args, int count)
{
    if (args.size() != count)
        throw UsageError("wrong number of arguments");
}

void print(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

TDataEdition takeEdition(QStringList& args)
{
    const bool given = args.contains(QStringLiteral("--edition"));
    const QString name = takeOption(args, QStringLiteral("--edition"));
    if (!given || name == QStringLiteral("standard"))
        return TDataEdition::Standard;
    if (name == QStringLiteral("current"))
        return TDataEdition::Current;
    throw UsageError("unknown edition " + name.toStdString() + " (standard or current)");
}

std::unique_ptr<TPerodicTable> loadTable(const QString& dataFile, Canvas* canvas, TDataEdition edition)
{
    if (dataFile.isEmpty())
        return std::make_unique<TPerodicTable>(canvas, clBtnFace, loBuiltIn, LoadProgressFactory{}, QString{},
                                               edition);
    QString why;
    const auto bytes = readRegularFile(dataFile, kMaxElementDataFileBytes, &why);
    if (!bytes)
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(dataFile, why));
    QBuffer file;
    file.setData(*bytes);
    file.open(QIODevice::ReadOnly);
    return std::make_unique<TPerodicTable>(canvas, clBtnFace, file);
}

}  // namespace tool
