#pragma once

#include <QString>
#include <QStringView>

// Blanks, tabs, line breaks and the other control characters go from both
// ends; the no-break space (160) is text and stays.
QStringView trimmedControls(QStringView text);

// @return true when the text holds nothing but blanks and control characters.
bool isBlankText(QStringView text);

// @return the element number that an AtomicNumber text holds, read as a
// decimal integer after trimming.
// @throws EConvertError when the text is no decimal integer.
int parseAtomicNumber(const QString& text);
