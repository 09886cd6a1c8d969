// Faults that the fuzz targets and the stress run of the program found, kept
// so that they never come back.
#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/PictureArchive.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"
#include "support/PipeWatch.h"

#include <QDir>
#include <QSize>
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

// @return how many rendered pictures the canvas keeps after the whole table
// was drawn at each size in turn.
qsizetype keptAfterDrawing(const std::vector<QSize>& sizes)
{
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    for (const QSize& size : sizes) {
        canvas.reset(size.width(), size.height(), clBtnFace);
        table.SetSize(size.width(), size.height());
        table.Draw();
    }
    return canvas.cachedPictures();
}

// Resizing the window through many sizes used to keep the cell frames and
// texts of every size drawn before, so the program grew with every resize.
TEST(CanvasRobustness, ResizingKeepsOnlyWhatTheCurrentSizeNeeds)
{
    const std::vector<QSize> sizes = {{500, 255}, {1280, 775}, {733, 401}, {1011, 612}, {926, 544}};
    const qsizetype oneSize = keptAfterDrawing({sizes.back()});
    ASSERT_GT(oneSize, 0);
    EXPECT_EQ(keptAfterDrawing(sizes), oneSize);
    // Drawing again at the same size reuses what is kept.
    EXPECT_EQ(keptAfterDrawing({sizes.back(), sizes.back()}), oneSize);
}

}  // namespace
