#include "core/data/ElectronConfiguration.h"

#include <QStringList>

namespace {

constexpr QChar kThinSpace(0x2009);

// @return the most electrons a subshell of that letter holds, or 0 for a letter that names none.
int capacity(QChar letter)
{
    switch (letter.unicode()) {
    case 's': return 2;
    case 'p': return 6;
    case 'd': return 10;
    case 'f': return 14;
    default: return 0;
    }
}

QString superscript(const QString& digits)
{
    static constexpr char16_t kSuperscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString result;
    for (QChar digit : digits)
        result += QChar(kSuperscripts[digit.digitValue()]);
    return result;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString DisplayElectronConfiguration(const QString& stored)
{
    QStringList parts;
    const qsizetype length = stored.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = stored.at(i);
        if (c == u' ') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = stored.indexOf(u']', i);
            if (close < 0)
                return stored;
            parts << stored.mid(i, close - i + 1);
            i = close + 1;
        } else if (isAsciiDigit(c) && i + 2 < length && capacity(stored.at(i + 1)) > 0 &&
                   isAsciiDigit(stored.at(i + 2))) {
            // Written without blanks ("5f146d10") the occupation ends where a
            // second digit would exceed what the subshell holds.
            const int most = capacity(stored.at(i + 1));
            qsizetype digits = 1;
            if (i + 3 < length && isAsciiDigit(stored.at(i + 3)) && stored.mid(i + 2, 2).toInt() <= most)
                digits = 2;
            if (stored.mid(i + 2, digits).toInt() > most)
                return stored;
            parts << stored.mid(i, 2) + superscript(stored.mid(i + 2, digits));
            i += 2 + digits;
        } else {
            return stored;
        }
    }
    return parts.join(kThinSpace);
}
