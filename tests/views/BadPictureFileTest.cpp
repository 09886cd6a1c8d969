// Bad picture archives beside the executable, met through the click on the
// popup's thumbnail: each ends the click with an error message box naming the
// file, the image browser stays closed, and the next click on a good archive
// works as if nothing had happened.
#include "gui/views/HintForm.h"

#include "core/data/ChemicalElement.h"
#include "gui/views/ImageBrowser.h"
#include "support/PipeWatch.h"
#include "ViewTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace viewtest;

namespace {

constexpr uid_t kNobody = 65534;

// While it lives, file permissions are checked as an ordinary user's, also
// when the tests run as root: a change of the file-system user away from 0
// drops the capabilities that let root read any file.
class OrdinaryFileAccess {
public:
    OrdinaryFileAccess() : m_previous(geteuid() == 0 ? setfsuid(kNobody) : -1) {}
    ~OrdinaryFileAccess()
    {
        if (m_previous >= 0)
            setfsuid(uid_t(m_previous));
    }
    OrdinaryFileAccess(const OrdinaryFileAccess&) = delete;
    OrdinaryFileAccess& operator=(const OrdinaryFileAccess&) = delete;

private:
    int m_previous;
};

struct BadArchive {
    const char* name;
    // Turns the good archive at the path into the bad one.
    std::function<void(const QString& path, const QByteArray& good)> make;
    // What the message must say besides the file's name.
    const char* reason;
    // Whether the click must run with an ordinary user's file access.
    bool ordinaryUser = false;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

const BadArchive kBadArchives[] = {
    {"EmptyFile", [](const QString& path, const QByteArray&) { writeFile(path, {}); },
     "endet vor der Länge ihres Verzeichnisses"},
    {"CutInsideTheIndex", [](const QString& path, const QByteArray& good) { writeFile(path, good.left(10)); },
     "reicht über das Ende der Datei"},
    {"CutInsideThePicture",
     [](const QString& path, const QByteArray& good) { writeFile(path, good.left(good.size() / 2)); },
     "liegt außerhalb der Datei"},
    {"NegativeIndexSize", [](const QString& path, const QByteArray& good) { writeFile(path, int32(-8) + good.mid(4)); },
     "kleiner als 4"},
    {"IndexEndsInsideAnEntry",
     [](const QString& path, const QByteArray& good) { writeFile(path, int32(4 + 7) + good.mid(4)); },
     "mitten in einem Eintrag"},
    {"PictureBeyondTheEnd",
     [](const QString& path, const QByteArray& good) { writeFile(path, good.left(8) + int32(1 << 30) + good.mid(12)); },
     "liegt außerhalb der Datei"},
    {"TextInsteadOfAnArchive",
     [](const QString& path, const QByteArray&) { writeFile(path, QByteArrayLiteral("Dies ist keine Bilddatei.\n")); },
     "ist beschädigt"},
    {"Directory",
     [](const QString& path, const QByteArray&) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_TRUE(QDir().mkdir(path));
     },
     "Ordner"},
    {"Unreadable",
     [](const QString& path, const QByteArray&) {
         // The folder stays open to everyone, so that only the file is refused.
         ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), 0755), 0);
         ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
     },
     "kann nicht geöffnet werden", true},
    {"NamedPipe",
     [](const QString& path, const QByteArray&) {
         ASSERT_TRUE(QFile::remove(path));
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     },
     "keine gewöhnliche Datei"},
};

class PictureFileTest : public ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        resources.add(QStringLiteral("LITHIUM"), jpegBytes(150, 100));
        lithium = makeElement("3", "Lithium");
        ASSERT_NE(lithium->Thumbnail(), nullptr);
        good = pictureArchive({{3, jpegBytes(320, 240)}});
        path = QDir(folder.path()).filePath(kPictureArchiveName);
        popup.SetImageBrowser(&browser);
    }

    void TearDown() override
    {
        // The folder must go away whatever the case left in it.
        ::chmod(QFile::encodeName(path).constData(), 0600);
        QDir(path).removeRecursively();
        QFile::remove(path);
        ViewTest::TearDown();
    }

    // Fills the popup while the good archive is there, so that the thumbnail
    // is clickable, as it is when the file changes while the popup is shown.
    void showPopupWithGoodArchive()
    {
        ASSERT_NO_FATAL_FAILURE(writeArchive(good));
        popup.LoadElement(lithium.get());
        popup.show();
        ASSERT_TRUE(popup.ThumbnailClickable());
    }

    void clickThumbnail()
    {
        QLabel* image = popup.findChild<QLabel*>(QStringLiteral("imgElement"));
        ASSERT_NE(image, nullptr);
        QTest::mouseClick(image, Qt::LeftButton);
    }

    TfrmHintForm popup;
    TfrmImageBrowser browser;
    std::unique_ptr<TChemicalElement> lithium;
    QByteArray good;
    QString path;
};

class BadPictureFileTest : public PictureFileTest, public ::testing::WithParamInterface<BadArchive> {};

TEST_P(BadPictureFileTest, ClickShowsTheErrorAndTheProgramGoesOn)
{
    const BadArchive& bad = GetParam();
    showPopupWithGoodArchive();
    bad.make(path, good);
    if (HasFatalFailure())
        return;

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    bool browserShown = false;
    whenModalShows([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            icon = box->icon();
            text = box->text();
        }
        browserShown = modal == &browser;
        modal->close();
    });
    bool readerBlocked = false;
    {
        std::optional<OrdinaryFileAccess> access;
        if (bad.ordinaryUser)
            access.emplace();
        const PipeWatch watch(path);
        clickThumbnail();
        readerBlocked = watch.readerBlocked();
    }
    EXPECT_FALSE(readerBlocked) << "the click waited for a writer at the pipe";
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(bad.reason))) << text.toStdString();
    EXPECT_FALSE(browserShown);
    EXPECT_FALSE(browser.isVisible());
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_FALSE(popup.isVisible());

    // A good archive in its place, and the same popup opens the browser again.
    ::chmod(QFile::encodeName(path).constData(), 0600);
    QDir(path).removeRecursively();
    QFile::remove(path);
    showPopupWithGoodArchive();
    browserShown = false;
    whenModalShows([&](QWidget* modal) {
        browserShown = modal == &browser;
        modal->close();
    });
    clickThumbnail();
    EXPECT_TRUE(browserShown);
    ASSERT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(0)->width(), 320);
}

INSTANTIATE_TEST_SUITE_P(Archives, BadPictureFileTest, ::testing::ValuesIn(kBadArchives),
                         [](const ::testing::TestParamInfo<BadArchive>& info) { return std::string(info.param.name); });

// Only a file makes the thumbnail clickable; a folder or a pipe of that name
// is no archive, and the click does nothing at all.
TEST_F(PictureFileTest, OnlyAFileMakesTheThumbnailClickable)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkdir(path));
        popup.LoadElement(lithium.get());
        popup.show();
        EXPECT_FALSE(popup.ThumbnailClickable());
        clickThumbnail();
        EXPECT_TRUE(popup.isVisible());
        EXPECT_FALSE(browser.isVisible());
    }
}

// Bytes that are no JPEG are a missing photograph, not an error: the browser
// opens without a picture and without a message.
TEST_F(PictureFileTest, PictureThatIsNoJpegOpensTheBrowserEmpty)
{
    QByteArray noJpeg = jpegBytes(320, 240);
    noJpeg.fill('x');
    good = pictureArchive({{3, noJpeg}});
    showPopupWithGoodArchive();
    bool browserShown = false;
    whenModalShows([&](QWidget* modal) {
        browserShown = modal == &browser;
        modal->close();
    });
    clickThumbnail();
    EXPECT_TRUE(browserShown);
    EXPECT_EQ(browser.Picture(0), nullptr);
}

}  // namespace
