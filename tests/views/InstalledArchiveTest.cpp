#include "gui/views/HintForm.h"

#include "core/table/PeriodicTable.h"
#include "gui/views/ImageBrowser.h"
#include "support/ScopedSeam.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An installation's layout: the executable in PREFIX/bin, the picture archive
// in PREFIX/share/tabulon, nothing beside the executable.
TEST(InstalledArchive, ThumbnailIsClickableExactlyWhileTheInstalledArchiveIsThere)
{
    const QString built = QDir(binDir()).filePath(QStringLiteral("ElementPictures.data"));
    if (!QFile::exists(built))
        GTEST_SKIP() << "the build wrote no picture archive";
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/tabulon")));
    const QString installed = root.filePath(QStringLiteral("share/tabulon/ElementPictures.data"));
    ASSERT_TRUE(QFile::copy(built, installed));
    const ScopedExecutableDir exeDir(root.filePath(QStringLiteral("bin")));

    TPerodicTable table(nullptr, 0, loBuiltIn);
    TfrmHintForm popup;
    TfrmImageBrowser browser;
    popup.LoadElement(table.GetElement(26));
    EXPECT_TRUE(popup.ThumbnailClickable());
    browser.LoadElement(table.GetElement(26));
    EXPECT_NE(browser.Picture(0), nullptr) << "the image browser reads the installed archive";

    ASSERT_TRUE(QFile::remove(installed));
    popup.LoadElement(table.GetElement(26));
    EXPECT_FALSE(popup.ThumbnailClickable());
    browser.LoadElement(table.GetElement(26));
    EXPECT_EQ(browser.Picture(0), nullptr);
}

}  // namespace
