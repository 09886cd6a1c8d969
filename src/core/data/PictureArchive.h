#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

// One entry of the picture archive's index.
struct TPictureArchiveEntry {
    qint32 ElementNumber = 0;
    qint32 DataOffset = 0;  // from the start of the picture data
    qint32 DataSize = 0;
};

// The picture archive "ElementPictures.data", opened for reading: a 32-bit
// index size, the index of 12-byte entries, then the JPEG files. Nothing in
// the file is trusted; every size and offset is checked against the file
// before it is used, and no more is ever read than the file holds.
class TPictureArchive {
public:
    // Opens the file and reads its index.
    // @throws EFOpenError when the file cannot be opened, EReadError when it
    // ends before its index does, EFormatError when the index size is below
    // 4, beyond the end of the file or not a whole number of entries.
    explicit TPictureArchive(const QString& path);

    const QString& path() const { return m_path; }
    qint64 fileSize() const { return m_fileSize; }
    qint32 indexSize() const { return m_indexSize; }
    int entryCount() const { return int(m_entries.size()); }
    const TPictureArchiveEntry& entry(int i) const { return m_entries[std::size_t(i)]; }
    // @return the position of the first entry of the element, or -1 if there is none.
    int findFirst(qint32 number) const;

    // @throws EFormatError when the entry's size is negative or its data
    // does not lie wholly inside the file.
    void checkEntry(const TPictureArchiveEntry& entry) const;
    // @return the entry's picture bytes, empty when its size is 0.
    // @throws EFormatError as checkEntry, EReadError when the file ends early.
    QByteArray readData(const TPictureArchiveEntry& entry);

    // Writes an archive: the pictures in the order given, each as (element
    // number, JPEG bytes); an element's photographs must follow one another,
    // photograph 0 first.
    // @throws EFOpenError when the file cannot be created, EWriteError when
    // writing fails, EFormatError when the pictures do not fit the format.
    static void write(const QString& path, const std::vector<std::pair<qint32, QByteArray>>& pictures);

private:
    QString damaged(const QString& what) const;

    QString m_path;
    QFile m_file;
    qint64 m_fileSize = 0;
    qint32 m_indexSize = 0;
    std::vector<TPictureArchiveEntry> m_entries;
};
