/*
 * Exercises safe writing and bounded reading on a real file system: a full disk, pipes, device
 * nodes, folders and chains of links. The write tests compare what lies on disk after the call
 * with what was there before, so a refusal has to leave the target as it was and a success has to
 * leave the new bytes. Plain files are set up with put() and read back with contents(). The last
 * test covers text in which control characters are made visible.
 */
#include "core/platform/SafeFile.h"

#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// A file that cannot be opened yields a text of its own, so it is not mistaken for an empty one in
// a comparison.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// ASSERT_* leaves this function but not its caller, so callers wrap the call in
// ASSERT_NO_FATAL_FAILURE. The bytes are flushed when the QFile goes out of scope.
void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(SafeWrite, AFullDiskLeavesTheOldFileWholeAndSaysSo)
{
    SmallFileSystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const QString target = disk.path(QStringLiteral("kept.conf"));
    const QByteArray old = "[General]\nPersist=true\nGroupNames=3\n";
    ASSERT_NO_FATAL_FAILURE(put(target, old));
    // Filled after the old file is written, so that file has its place and the writes below find
    // none.
    disk.fill();

    // Each size exceeds the 36 bytes of the old file. The target is used again in each pass, so a
    // pass that damaged it would show at once.
    for (const qsizetype size : {qsizetype(100), qsizetype(8192), qsizetype(200000)}) {
        QString reason;
        EXPECT_NE(writeFileSafely(target, QByteArray(size, 'n'), &reason), TSafeWrite::Written) << size;
        EXPECT_FALSE(reason.isEmpty()) << size;
        EXPECT_EQ(contents(target), old) << size;
    }
    // Nothing of the tries is left beside the file.
    EXPECT_EQ(QDir(disk.path(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);

    // With the filler gone the same call succeeds, which shows that the lack of room was what
    // stopped it.
    QFile::remove(disk.path(QStringLiteral("filler")));
    EXPECT_EQ(writeFileSafely(target, "neu"), TSafeWrite::Written);
    EXPECT_EQ(contents(target), "neu");
}

TEST(SafeWrite, WhatIsNoRegularFileIsRefusedAndStays)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList targets = {fifo, folder};
    // A null device of the test's own, where the system lets it be made.
    const QString device = dir.filePath(QStringLiteral("null"));
    // Making a device node needs privileges. Without them the list is one target shorter, and the
    // check further down asks the list before it looks at the node.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        targets << device;
    const QString link = dir.filePath(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(fifo, link));
    targets << link;

    for (const QString& target : targets) {
        QString reason;
        EXPECT_EQ(writeFileSafely(target, "x", &reason), TSafeWrite::NotCreated) << target.toStdString();
        EXPECT_FALSE(reason.isEmpty());
    }
    // A writer that put a new file in the target's place would turn the pipe into a regular file,
    // so the types are read again after the tries.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    if (targets.contains(device)) {
        ASSERT_EQ(::stat(QFile::encodeName(device).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST(SafeWrite, AFileReachedThroughLinksIsReplacedWhereTheyPoint)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("dotfiles"))));
    const QString real = dir.filePath(QStringLiteral("dotfiles/Tabulon.conf"));
    ASSERT_NO_FATAL_FAILURE(put(real, "alt"));
    const QString middle = dir.filePath(QStringLiteral("middle.conf"));
    const QString link = dir.filePath(QStringLiteral("Tabulon.conf"));
    // Two hops, link to middle to real, so following one link is not enough. The file itself lies
    // in another folder than the links.
    ASSERT_TRUE(QFile::link(real, middle));
    ASSERT_TRUE(QFile::link(middle, link));

    ASSERT_EQ(writeFileSafely(link, "neu"), TSafeWrite::Written);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    EXPECT_EQ(contents(real), "neu");
    EXPECT_EQ(finalTarget(link), real);

    // A link to a file not there yet makes it there.
    const QString dangling = dir.filePath(QStringLiteral("new.conf"));
    const QString missing = dir.filePath(QStringLiteral("dotfiles/new.conf"));
    ASSERT_TRUE(QFile::link(missing, dangling));
    ASSERT_EQ(writeFileSafely(dangling, "frisch"), TSafeWrite::Written);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(contents(missing), "frisch");
}

TEST(SafeRead, OnlyRegularFilesWithinTheirBoundAreRead)
{
    QTemporaryDir dir;
    // Opening a pipe for reading without a writer would block, so the reader has to refuse it
    // rather than try.
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString small = dir.filePath(QStringLiteral("small"));
    ASSERT_NO_FATAL_FAILURE(put(small, "12345678"));
    // The name looks like a picture, but the link leads to an endless device; the reader has to
    // judge what the link points to.
    const QString zeroLink = dir.filePath(QStringLiteral("1.jpg"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zeroLink));

    // The bound is inclusive: the 8 bytes of "small" are read with bound 8 and refused with bound
    // 7.
    struct Case {
        QString path;
        qint64 bound;
        bool read;
    };
    const Case cases[] = {
        {small, 8, true},
        {small, 7, false},
        {fifo, 1024, false},
        {zeroLink, 1024, false},
        {dir.path(), 1024, false},
        {dir.filePath(QStringLiteral("missing")), 1024, false},
    };
    for (const Case& c : cases) {
        QString reason;
        const auto bytes = readRegularFile(c.path, c.bound, &reason);
        EXPECT_EQ(bytes.has_value(), c.read) << c.path.toStdString();
        if (bytes)
            EXPECT_EQ(*bytes, "12345678");
        else
            EXPECT_FALSE(reason.isEmpty()) << c.path.toStdString();
    }
}

TEST(EscapedControls, ControlCharactersBecomeEscapes)
{
    // Newline, tab and carriage return get their letter, other control characters \x and two hex
    // digits. This covers 0x7f and 0x9b too, while "ä", just as far beyond ASCII, stays.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Arial"), QStringLiteral("Arial")},
        {QStringLiteral("a\nb\tc\r"), QStringLiteral("a\\nb\\tc\\r")},
        {QStringLiteral("\x1b[31mrot"), QStringLiteral("\\x1b[31mrot")},
        {QString(QChar(0x9b)) + QStringLiteral("2J"), QStringLiteral("\\x9b2J")},
        {QStringLiteral("Molybdän \x7f"), QStringLiteral("Molybdän \\x7f")},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(escapedControls(text), escaped) << text.toStdString();
}

}  // namespace
