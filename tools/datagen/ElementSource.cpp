#include "ElementSource.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

namespace {
[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what).toStdString());
}

QString unescape(const QString& value, const QString& path, int line)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (i + 1 >= value.size())
            fail(path, line, QStringLiteral("backslash at the end of a value"));
        const QChar next = value[++i];
        if (next == QLatin1Char('n'))
            out += QStringLiteral("\r\n");
        else if (next == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else
            fail(path, line, QStringLiteral("unknown escape \\%1").arg(next));
    }
    return out;
}
}

std::vector<TChemicalElementData> readElementSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const auto& names = TChemicalElementData::fieldNames();

    std::vector<TChemicalElementData> elements;
    int field = TChemicalElementData::kFieldCount;  // no block open
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = i + 1;
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (field != TChemicalElementData::kFieldCount)
                fail(path, lineNo, QStringLiteral("block ends before field %1").arg(QLatin1String(names[std::size_t(field)])));
            bool ok = false;
            const int number = line.mid(1, line.indexOf(QLatin1Char(']')) - 1).toInt(&ok);
            if (!ok || !line.endsWith(QLatin1Char(']')) || number != int(elements.size()) + 1)
                fail(path, lineNo, QStringLiteral("expected [%1]").arg(elements.size() + 1));
            elements.emplace_back();
            field = 0;
            continue;
        }
        if (field >= TChemicalElementData::kFieldCount)
            fail(path, lineNo, QStringLiteral("field outside a block"));
        const QString key = QLatin1String(names[std::size_t(field)]) + QLatin1Char(':');
        if (!line.startsWith(key))
            fail(path, lineNo, QStringLiteral("expected %1").arg(key));
        QString value = line.mid(key.size());
        if (!value.isEmpty()) {
            if (!value.startsWith(QLatin1Char(' ')))
                fail(path, lineNo, QStringLiteral("expected a blank after %1").arg(key));
            value.remove(0, 1);
        }
        *elements.back().fields()[std::size_t(field)] = unescape(value, path, lineNo);
        ++field;
    }
    if (field != TChemicalElementData::kFieldCount)
        fail(path, int(lines.size()), QStringLiteral("the last block is incomplete"));
    return elements;
}
