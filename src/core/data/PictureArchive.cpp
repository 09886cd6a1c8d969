/*
 * Reads and writes an archive of pictures behind an index. The constructor checks the header and
 * loads the whole index into memory, then leaves the file open; picture bytes are fetched one
 * entry at a time by readData, which checks the entry first and moves the shared file position,
 * hence its seek before reading. Offsets in entries count from the end of the index, so
 * m_indexSize is added to reach a file position. The static writer uses no open archive and builds
 * the complete file in memory before handing it over.
 */
#include "core/data/PictureArchive.h"

#include "core/data/Errors.h"
#include "core/platform/SafeFile.h"

#include <QFileInfo>
#include <QtEndian>

#include <limits>

namespace {
// The stored index size includes these four bytes: an archive with two entries says 4 + 2 * 12 =
// 28.
constexpr qint64 kHeaderSize = 4;
constexpr qint64 kEntrySize = 12;

QString openFailure(const QString& path, const QFileDevice& file)
{
    const QString why = file.error() == QFileDevice::PermissionsError
        ? QStringLiteral("Der Zugriff wurde verweigert.")
        : file.errorString();
    return QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: %2").arg(path, why);
}
}

TPictureArchive::TPictureArchive(const QString& path) : m_path(path), m_file(path)
{
    const QFileInfo info(path);
    // A missing path passes this test and the next one and fails at open(), where openFailure
    // supplies the reason.
    if (info.isDir())
        throw EFOpenError(QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: Es ist ein Ordner.").arg(path));
    // Opening a named pipe or a device would wait for a writer or read without end.
    if (info.exists() && !info.isFile())
        throw EFOpenError(QStringLiteral("Die Bilddatei \"%1\" kann nicht geöffnet werden: Es ist keine gewöhnliche Datei.").arg(path));
    if (!m_file.open(QIODevice::ReadOnly))
        throw EFOpenError(openFailure(path, m_file));
    // Taken once: later range checks use this value, not the file's current length.
    m_fileSize = m_file.size();

    char header[kHeaderSize];
    if (m_fileSize < kHeaderSize || m_file.read(header, kHeaderSize) != kHeaderSize)
        throw EReadError(QStringLiteral("Lesefehler in der Bilddatei \"%1\": Die Datei endet vor der Länge ihres Verzeichnisses.").arg(path));
    m_indexSize = qFromLittleEndian<qint32>(header);
    // Exactly 4 is valid and means an archive without entries. A negative size ends here too, so
    // the subtractions below cannot give a negative length.
    if (m_indexSize < kHeaderSize)
        throw EFormatError(damaged(QStringLiteral("Die Länge des Verzeichnisses (%1 Bytes) ist kleiner als 4.").arg(m_indexSize)));
    if (m_indexSize > m_fileSize)
        throw EFormatError(damaged(QStringLiteral("Das Verzeichnis (%1 Bytes) reicht über das Ende der Datei (%2 Bytes) hinaus.")
                                       .arg(m_indexSize).arg(m_fileSize)));
    // A size of 30 leaves 26 bytes, two entries and 2 bytes over, and is refused. The loop below
    // relies on this to find 12 bytes at each step.
    if ((m_indexSize - kHeaderSize) % kEntrySize != 0)
        throw EFormatError(damaged(QStringLiteral("Das Verzeichnis endet mitten in einem Eintrag.")));

    // The index lies inside the file, so this reads no more than the file holds.
    const QByteArray index = m_file.read(m_indexSize - kHeaderSize);
    if (index.size() != m_indexSize - kHeaderSize)
        throw EReadError(QStringLiteral("Lesefehler in der Bilddatei \"%1\": Die Datei endet vor dem Ende ihres Verzeichnisses.").arg(path));
    const auto* bytes = index.constData();
    m_entries.reserve(std::size_t(index.size() / kEntrySize));
    for (qsizetype at = 0; at < index.size(); at += kEntrySize)
        m_entries.push_back({qFromLittleEndian<qint32>(bytes + at), qFromLittleEndian<qint32>(bytes + at + 4),
                             qFromLittleEndian<qint32>(bytes + at + 8)});
}

QString TPictureArchive::damaged(const QString& what) const
{
    return QStringLiteral("Die Bilddatei \"%1\" ist beschädigt: %2").arg(m_path, what);
}

int TPictureArchive::findFirst(qint32 number) const
{
    // File order decides between entries with the same number, so the index must not be sorted by
    // anything that disturbs it.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].ElementNumber == number)
            return int(i);
    return -1;
}

void TPictureArchive::checkEntry(const TPictureArchiveEntry& entry) const
{
    if (entry.DataSize < 0)
        throw EFormatError(damaged(QStringLiteral("Das Bild für Element %1 hat die ungültige Länge %2.")
                                       .arg(entry.ElementNumber).arg(entry.DataSize)));
    // Widened to 64 bits because the sum of 32-bit values from the file could overflow. With an
    // index of 28, offset 100 and size 50 the picture covers bytes 128 to 178, so the file needs
    // at least 178. The offset needs its own test for negatives: -4 would give 24, a position in
    // the file but within the index.
    const qint64 start = qint64(m_indexSize) + entry.DataOffset;
    if (entry.DataOffset < 0 || start + entry.DataSize > m_fileSize)
        throw EFormatError(damaged(QStringLiteral("Das Bild für Element %1 (%2 Bytes ab Position %3) liegt außerhalb der Datei.")
                                       .arg(entry.ElementNumber).arg(entry.DataSize).arg(start)));
}

QByteArray TPictureArchive::readData(const TPictureArchiveEntry& entry)
{
    checkEntry(entry);
    // Comes after the check, so even an entry without data must have an offset within the file.
    if (entry.DataSize == 0)
        return {};
    if (!m_file.seek(qint64(m_indexSize) + entry.DataOffset))
        throw EReadError(QStringLiteral("Lesefehler in der Bilddatei \"%1\": %2").arg(m_path, m_file.errorString()));
    const QByteArray data = m_file.read(entry.DataSize);
    // The file may have shrunk since it was opened.
    if (data.size() != entry.DataSize)
        throw EReadError(QStringLiteral("Lesefehler in der Bilddatei \"%1\": Die Datei endet vor dem Ende des Bildes für Element %2.")
                             .arg(m_path).arg(entry.ElementNumber));
    return data;
}

void TPictureArchive::write(const QString& path, const std::vector<std::pair<qint32, QByteArray>>& pictures)
{
    const qint64 indexSize = kHeaderSize + kEntrySize * qint64(pictures.size());
    qint64 total = indexSize;
    for (const auto& picture : pictures)
        total += picture.second.size();
    // This limit on the whole file also bounds the index size and each offset and length, so the
    // casts to qint32 below lose nothing.
    if (total > std::numeric_limits<qint32>::max())
        throw EFormatError(QStringLiteral("Die Bilddatei \"%1\" würde mit %2 Bytes zu groß.").arg(path).arg(total));

    QByteArray head(qsizetype(indexSize), '\0');
    char* out = head.data();
    qToLittleEndian(qint32(indexSize), out);
    // Starts at 0, not behind the index: pictures of 10 and 20 bytes get offsets 0 and 10. The
    // data must be appended in this same order.
    qint64 offset = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        char* entry = out + kHeaderSize + kEntrySize * qint64(i);
        qToLittleEndian(pictures[i].first, entry);
        qToLittleEndian(qint32(offset), entry + 4);
        qToLittleEndian(qint32(pictures[i].second.size()), entry + 8);
        offset += pictures[i].second.size();
    }

    QByteArray bytes = head;
    bytes.reserve(qsizetype(total));
    for (const auto& picture : pictures)
        bytes += picture.second;
    QString why;
    // Only Written returns; anything that leaves the switch is reported as a write error.
    switch (writeFileSafely(path, bytes, &why)) {
    case TSafeWrite::Written:
        return;
    case TSafeWrite::NotCreated:
        throw EFOpenError(QStringLiteral("Die Bilddatei \"%1\" kann nicht angelegt werden: %2").arg(path, why));
    case TSafeWrite::NotWritten:
        break;
    }
    throw EWriteError(QStringLiteral("Die Bilddatei \"%1\" kann nicht geschrieben werden: %2").arg(path, why));
}
