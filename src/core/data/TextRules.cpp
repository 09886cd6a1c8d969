/*
 * Trims text by a single character rule, on which the blank test and the number parser both build.
 * The trimmed result is a view into the caller's text, which must outlive it.
 */
#include "core/data/TextRules.h"

#include "core/data/Errors.h"

namespace {
bool isTrimmed(QChar c)
{
    return c.unicode() <= u' ';
}
}

QStringView trimmedControls(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    // For text that is all blanks, begin already equals end, so the result is empty.
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isBlankText(QStringView text)
{
    return trimmedControls(text).isEmpty();
}

int parseAtomicNumber(const QString& text)
{
    bool ok = false;
    const int number = trimmedControls(text).toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return number;
}
