// Outside bytes that once made a reader misbehave, kept so that it never does
// again. Inputs the fuzz targets found are stored here as small literals.
#include "data/ChemicalElement.h"
#include "data/Errors.h"
#include "data/PictureArchive.h"
#include "support/PipeWatch.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A named pipe in the archive's place used to make the reader wait for a
// writer forever; it is no file, and says so at once.
TEST(PictureArchiveRobustness, NamedPipeIsRefusedWithoutWaiting)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(kPictureArchiveName);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    QString message;
    bool blocked = false;
    {
        const PipeWatch watch(path);
        try {
            std::unique_ptr<TJPEGImage> image;
            LoadElementPicture(path, 3, 0, image);
        } catch (const EFOpenError& error) {
            message = error.message();
        } catch (const ETabulonError&) {
        }
        blocked = watch.readerBlocked();
    }
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("keine gewöhnliche Datei"))) << message.toStdString();
}

}  // namespace
