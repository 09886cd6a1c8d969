#include "LicenceSource.h"

#include <QFile>
#include <QSet>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

constexpr int kFieldCount = 6;
const std::array<const char*, kFieldCount> kFieldNames = {"ThumbnailKey", "Description", "Source",
                                                          "Author",       "Date",        "License"};

QString* field(LicenceRecord& record, int index)
{
    const std::array<QString*, kFieldCount> fields = {&record.ThumbnailKey, &record.Description, &record.Source,
                                                      &record.Author,       &record.Date,        &record.License};
    return fields[std::size_t(index)];
}
}

std::vector<LicenceRecord> readLicenceSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    std::vector<LicenceRecord> records;
    QSet<QString> keys;
    int next = kFieldCount;  // no block open
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = i + 1;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (next != kFieldCount)
                fail(path, lineNo, QStringLiteral("block ends before %1").arg(QLatin1String(kFieldNames[std::size_t(next)])));
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                fail(path, lineNo, QStringLiteral("expected [PictureKey]"));
            const QString key = line.mid(1, line.size() - 2);
            if (keys.contains(key))
                fail(path, lineNo, QStringLiteral("picture key %1 occurs twice").arg(key));
            keys.insert(key);
            records.push_back({key, {}, {}, {}, {}, {}, {}});
            next = 0;
            continue;
        }
        if (next >= kFieldCount)
            fail(path, lineNo, QStringLiteral("field outside a block"));
        const QString name = QLatin1String(kFieldNames[std::size_t(next)]) + QLatin1Char(':');
        if (!line.startsWith(name))
            fail(path, lineNo, QStringLiteral("expected %1").arg(name));
        QString value = line.mid(name.size());
        if (!value.isEmpty()) {
            if (!value.startsWith(QLatin1Char(' ')))
                fail(path, lineNo, QStringLiteral("expected a blank after %1").arg(name));
            value.remove(0, 1);
        }
        *field(records.back(), next) = value;
        ++next;
    }
    if (next != kFieldCount)
        fail(path, int(lines.size()), QStringLiteral("the last block is incomplete"));
    return records;
}
