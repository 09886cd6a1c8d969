#pragma once

#include <QByteArray>
#include <QString>

// @return the text of bytes in the Windows-1252 code page. The five bytes the
// code page leaves undefined become the C1 control characters of the same
// value, as Windows itself maps them, so that no byte is lost.
QString decodeWindows1252(const QByteArray& bytes);

// @return the Windows-1252 byte for a character, or -1 when the code page cannot hold it.
int windows1252Byte(QChar ch);
