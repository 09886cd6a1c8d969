#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/PictureArchive.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Resources.h"
#include "core/table/PeriodicTable.h"
#include "support/ScopedSeam.h"
#include "support/TestPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// The stored order of the built-in licence records.
const std::vector<QString> kLicenceKeys = {
    "3",  "4",  "4_2", "5",  "6",  "9",  "11", "12", "13", "14", "15",   "15_2", "16", "17", "17_2", "19", "20", "21",
    "22", "23", "23_2", "24", "25", "26", "27", "27_2", "28", "29", "30", "31",  "31_2", "32", "33", "33_2", "34", "35",
    "37", "38", "39", "40", "41", "42", "43", "44", "45", "46", "47", "48",  "53",   "49", "50", "51", "52",   "53_2",
    "55", "56", "57", "58", "59", "60", "62", "63", "64", "65", "66", "67",  "68",   "69", "70", "71", "72",   "73",
    "74", "75", "76", "77", "78", "79", "80", "81", "82", "83", "92", "94",  "94_2", "95"};

const std::vector<int> kPictureElements = {3,  4,  5,  6,  9,  11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25, 26,
                                           27, 28, 29, 30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                           48, 49, 50, 51, 52, 53, 55, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66, 67, 68, 69,
                                           70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 92, 94, 95};
const std::vector<int> kSecondPictureElements = {4, 15, 17, 23, 27, 31, 33, 53, 94};

QByteArray int32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray item(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return int32(qint32(utf8.size())) + utf8;
}

QByteArray jpegBytes(int width, int height, QColor colour = QColor(200, 120, 40))
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

std::unique_ptr<TChemicalElement> element(const QString& atomicNumber)
{
    auto e = std::make_unique<TChemicalElement>();
    e->Data().AtomicNumber = atomicNumber;
    return e;
}

struct LicenceRecord {
    QString pictureKey, thumbnailKey;
    TPictureLicenseInfo info;
};

std::vector<LicenceRecord> builtInLicences()
{
    const auto bytes = findResource(kResourceTypeRcData, QStringLiteral("LicenseInfo"));
    EXPECT_TRUE(bytes.has_value());
    if (!bytes)
        return {};
    QByteArray data = *bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const qint32 count = TChemicalElement::ReadInt32(buffer);
    std::vector<LicenceRecord> records;
    for (qint32 i = 0; i < count; ++i) {
        LicenceRecord r;
        r.pictureKey = TChemicalElement::ReadString(buffer);
        r.thumbnailKey = TChemicalElement::ReadString(buffer);
        r.info.Description = TChemicalElement::ReadString(buffer);
        r.info.Source = TChemicalElement::ReadString(buffer);
        r.info.Author = TChemicalElement::ReadString(buffer);
        r.info.Date = TChemicalElement::ReadString(buffer);
        r.info.License = TChemicalElement::ReadString(buffer);
        records.push_back(r);
    }
    EXPECT_TRUE(buffer.atEnd()) << "bytes follow the last record";
    return records;
}

std::optional<TPictureLicenseInfo> builtInRecord(const QString& key)
{
    for (const LicenceRecord& r : builtInLicences())
        if (r.pictureKey == key)
            return r.info;
    return std::nullopt;
}

// What a caller passes in when a lookup is to leave it untouched.
TPictureLicenseInfo sentinel()
{
    return {QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("l")};
}

class FakeLicences final : public ResourceProvider {
public:
    std::optional<QByteArray> bytes;
    std::optional<QByteArray> find(const QString& type, const QString& name) override
    {
        if (type == kResourceTypeRcData && name == QLatin1String("LicenseInfo"))
            return bytes;
        return std::nullopt;
    }
};

QByteArray licenceRecord(const QString& key, const QString& thumbnailKey, const QString& description)
{
    return item(key) + item(thumbnailKey) + item(description) + item(QStringLiteral("Quelle"))
        + item(QStringLiteral("Autor")) + item(QStringLiteral("2006-03-02")) + item(QStringLiteral("GFDL"));
}

// A picture archive as raw parts, so that tests can build damaged ones.
struct RawEntry {
    qint32 number, offset, size;
};

QByteArray rawArchive(qint32 indexSize, const std::vector<RawEntry>& entries, const QByteArray& data)
{
    QByteArray bytes = int32(indexSize);
    for (const RawEntry& e : entries)
        bytes += int32(e.number) + int32(e.offset) + int32(e.size);
    return bytes + data;
}

// A sound archive of (element number, picture bytes) in the order given.
QByteArray archiveOf(const std::vector<std::pair<qint32, QByteArray>>& pictures)
{
    std::vector<RawEntry> entries;
    QByteArray data;
    for (const auto& [number, bytes] : pictures) {
        entries.push_back({number, qint32(data.size()), qint32(bytes.size())});
        data += bytes;
    }
    return rawArchive(qint32(4 + 12 * entries.size()), entries, data);
}

QString sizeOf(const std::unique_ptr<TJPEGImage>& image)
{
    return image ? QStringLiteral("%1x%2").arg(image->width()).arg(image->height()) : QStringLiteral("none");
}

// Runs with the picture archive in a folder of its own, beside a pretended executable.
class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString archivePath() const { return dir.filePath(QStringLiteral("ElementPictures.data")); }
    void writeArchive(const QByteArray& bytes) const
    {
        QFile file(archivePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString picture(int number, int index) const { return sizeOf(element(QString::number(number))->GetPicture(index)); }

    QTemporaryDir dir;
    const ScopedExecutableDir exeDir{dir.path()};
};

}  // namespace

// ---------------------------------------------------------------------------
// The built-in licence records

TEST(LicenceRecords, BuiltInRecordsAreStoredInOrderWithTheirThumbnailKeys)
{
    const std::vector<LicenceRecord> records = builtInLicences();
    ASSERT_EQ(records.size(), kLicenceKeys.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LicenceRecord& r = records[i];
        EXPECT_EQ(r.pictureKey, kLicenceKeys[i]) << "record " << i;
        QString expectedThumbnail = r.pictureKey.contains(QLatin1Char('_')) ? QString() : r.pictureKey;
        if (r.pictureKey == QLatin1String("15") || r.pictureKey == QLatin1String("94"))
            expectedThumbnail.clear();
        if (r.pictureKey == QLatin1String("94_2"))
            expectedThumbnail = QStringLiteral("94");
        EXPECT_EQ(r.thumbnailKey, expectedThumbnail) << r.pictureKey.toStdString();
        for (const QString* text : {&r.info.Description, &r.info.Source, &r.info.Author, &r.info.Date, &r.info.License})
            EXPECT_FALSE(text->isEmpty()) << r.pictureKey.toStdString();
    }
}

TEST(LicenceRecords, LookupFindsTheRecordOrLeavesTheInfoAsPassed)
{
    struct Case {
        const char* number;
        int index;
        const char* key;  // nullptr: no record matches
    };
    const Case cases[] = {
        {"3", 0, "3"},     {"4", 1, "4_2"},  {"94", -1, "94_2"}, {"15", -1, nullptr}, {"3", 1, nullptr},
        {"53", 0, "53"},   {"53", 1, "53_2"}, {"94", 0, "94"},   {"15", 0, "15"},     {"4", -1, "4"},
        {"5", -7, "5"},    {"1", 0, nullptr}, {"1", -1, nullptr}, {"4", 2, nullptr},  {"", -1, nullptr},
        {"", 0, nullptr},  {"03", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " index " + std::to_string(c.index));
        TPictureLicenseInfo info = sentinel();
        element(QString::fromLatin1(c.number))->GetLicenseInfo(c.index, info);
        if (c.key) {
            const auto expected = builtInRecord(QString::fromLatin1(c.key));
            ASSERT_TRUE(expected.has_value());
            EXPECT_EQ(info, *expected);
        } else {
            EXPECT_EQ(info, sentinel());
        }
    }
}

TEST(LicenceRecords, LookupCopesWithOddResources)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> resource;
        const char* number;
        int index;
        const char* description;  // of the record found; nullptr: info stays as passed
    };
    const QByteArray two = licenceRecord("7", "7", "erste") + licenceRecord("7", "7", "zweite");
    const Case cases[] = {
        {"no resource", std::nullopt, "7", 0, nullptr},
        {"no records", int32(0), "7", 0, nullptr},
        {"negative count", int32(-5) + licenceRecord("7", "7", "x"), "7", 0, nullptr},
        {"first match wins", int32(2) + two, "7", 0, "erste"},
        {"thumbnail by ThumbnailKey", int32(2) + licenceRecord("7", "", "a") + licenceRecord("7_2", "7", "b"), "7", -1, "b"},
        {"keys compare exactly", int32(1) + licenceRecord("Ab", "Ab", "x"), "ab", 0, nullptr},
        {"count beyond the records", int32(1000000000) + licenceRecord("7", "7", "x"), "8", 0, nullptr},
        // The texts missing from a record cut short read as empty.
        {"record cut short", int32(2) + licenceRecord("6", "6", "x") + item("7"), "7", 0, ""},
        {"nothing after the count", int32(3), "7", 0, nullptr},
        {"empty number has no thumbnail", int32(1) + licenceRecord("7", "", "x"), "", -1, nullptr},
    };
    FakeLicences fake;
    const ScopedSeam<ResourceProvider> installed(setResourceProvider, &fake);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.bytes = c.resource;
        TPictureLicenseInfo info = sentinel();
        element(QString::fromLatin1(c.number))->GetLicenseInfo(c.index, info);
        if (c.description)
            EXPECT_EQ(info.Description, QString::fromLatin1(c.description));
        else
            EXPECT_EQ(info, sentinel());
    }
    fake.bytes = QByteArray("\x01\x00", 2);
    TPictureLicenseInfo info;
    EXPECT_THROW(element("7")->GetLicenseInfo(0, info), EReadError);
}

// ---------------------------------------------------------------------------
// The picture archive

TEST_F(ArchiveTest, OnlyPhotographsZeroAndOneAreServedAndTheArchiveIsNotTouchedOtherwise)
{
    // A folder where the archive should be: any attempt to read it fails loudly.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ElementPictures.data")));
    for (int index : {2, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_EQ(element("5")->GetPicture(index), nullptr) << index;
    EXPECT_THROW(element("5")->GetPicture(0), EFOpenError);
}

TEST_F(ArchiveTest, WithoutArchiveThereAreNoPhotographs)
{
    EXPECT_EQ(picture(5, 0), QStringLiteral("none"));
    EXPECT_EQ(picture(5, 1), QStringLiteral("none"));
}

TEST_F(ArchiveTest, EmptyIndexGivesNoPhotographs)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(int32(4)));
    for (int n : {0, 1, 5, 118})
        EXPECT_EQ(picture(n, 0), QStringLiteral("none")) << n;
}

TEST_F(ArchiveTest, FurtherPhotographIsTheNextEntryOnlyWhenItBelongsToTheElement)
{
    // (5, photograph 0), (6, photograph 0): the entry after 5's is 6's, and
    // after 6's the index ends.
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(20, 10)}, {6, jpegBytes(30, 10)}})));
    EXPECT_EQ(picture(5, 0), QStringLiteral("20x10"));
    EXPECT_EQ(picture(5, 1), QStringLiteral("none"));
    EXPECT_EQ(picture(6, 0), QStringLiteral("30x10"));
    EXPECT_EQ(picture(6, 1), QStringLiteral("none"));
    EXPECT_EQ(picture(7, 0), QStringLiteral("none"));
}

TEST_F(ArchiveTest, ElementsComeInAnyOrderAndTheLastEntryIsFound)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{9, jpegBytes(12, 8)}, {3, jpegBytes(16, 8)}, {3, jpegBytes(16, 9)},
                                                    {7, jpegBytes(24, 8)}, {7, jpegBytes(24, 9)}})));
    EXPECT_EQ(picture(3, 0), QStringLiteral("16x8"));
    EXPECT_EQ(picture(3, 1), QStringLiteral("16x9"));
    EXPECT_EQ(picture(9, 0), QStringLiteral("12x8"));
    EXPECT_EQ(picture(9, 1), QStringLiteral("none"));
    EXPECT_EQ(picture(7, 0), QStringLiteral("24x8"));
    EXPECT_EQ(picture(7, 1), QStringLiteral("24x9"));
}

TEST_F(ArchiveTest, EveryCallGivesANewImageOfTheSamePicture)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(20, 10, QColor(10, 200, 30))}})));
    const auto e = element("5");
    const auto first = e->GetPicture(0);
    const auto second = e->GetPicture(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->image(), second->image());
    EXPECT_EQ(first->bytes(), second->bytes());
}

TEST_F(ArchiveTest, DeletingTheArchiveTurnsThePhotographsOff)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(20, 10)}})));
    const auto e = element("5");
    EXPECT_NE(e->GetPicture(0), nullptr);
    ASSERT_TRUE(QFile::remove(archivePath()));
    EXPECT_EQ(e->GetPicture(0), nullptr);
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(40, 10)}})));
    EXPECT_EQ(sizeOf(e->GetPicture(0)), QStringLiteral("40x10"));
}

TEST_F(ArchiveTest, PicturesThatDoNotDecodeGiveNoneSilently)
{
    const QByteArray jpeg = jpegBytes(20, 10);
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, QByteArray("not a picture at all")}, {6, jpeg.left(jpeg.size() / 3)},
                                                    {7, QByteArray()}, {8, jpeg}})));
    for (int n : {5, 6, 7})
        EXPECT_EQ(picture(n, 0), QStringLiteral("none")) << n;
    EXPECT_EQ(picture(8, 0), QStringLiteral("20x10"));

    // The reader drops the image it was given when the matching picture fails.
    auto image = std::make_unique<TJPEGImage>();
    EXPECT_FALSE(LoadElementPicture(5, 0, image));
    EXPECT_EQ(image, nullptr);
    // When nothing matches, it leaves the image alone.
    image = std::make_unique<TJPEGImage>();
    EXPECT_FALSE(LoadElementPicture(42, 0, image));
    EXPECT_NE(image, nullptr);
    EXPECT_TRUE(LoadElementPicture(8, 0, image));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width(), 20);
}

TEST_F(ArchiveTest, DamagedArchivesRaiseAnErrorNamingTheFile)
{
    const QByteArray jpeg = jpegBytes(20, 10);
    const qint32 n = qint32(jpeg.size());
    enum class Error { Read, Format };
    struct Case {
        const char* name;
        QByteArray bytes;
        Error error;
    };
    const Case cases[] = {
        {"shorter than the index size", QByteArray("\x04\x00", 2), Error::Read},
        {"index size below 4", rawArchive(3, {}, {}), Error::Format},
        {"negative index size", rawArchive(-12, {}, jpeg), Error::Format},
        {"index beyond the file", rawArchive(4 + 12 + n + 12, {{5, 0, n}}, jpeg), Error::Format},
        {"index ends inside an entry", rawArchive(4 + 12 + 6, {{5, 0, n}}, jpeg), Error::Format},
        {"index of an impossible size", rawArchive(std::numeric_limits<qint32>::max(), {{5, 0, n}}, jpeg), Error::Format},
        {"data beyond the end", rawArchive(16, {{5, 10, n}}, jpeg), Error::Format},
        {"data starts after the end", rawArchive(16, {{5, n + 100, 1}}, jpeg), Error::Format},
        {"negative offset", rawArchive(16, {{5, -8, 4}}, jpeg), Error::Format},
        {"negative size", rawArchive(16, {{5, 0, -1}}, jpeg), Error::Format},
        {"oversized size", rawArchive(16, {{5, 0, std::numeric_limits<qint32>::max()}}, jpeg), Error::Format},
        {"oversized offset", rawArchive(16, {{5, std::numeric_limits<qint32>::max(), n}}, jpeg), Error::Format},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(writeArchive(c.bytes));
        try {
            element("5")->GetPicture(0);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(c.error, Error::Read);
            EXPECT_TRUE(e.message().contains(archivePath())) << e.message().toStdString();
        } catch (const EFormatError& e) {
            EXPECT_EQ(c.error, Error::Format);
            EXPECT_TRUE(e.message().contains(archivePath())) << e.message().toStdString();
        }
    }
}

TEST_F(ArchiveTest, OnlyTheEntryThatIsUsedIsCheckedBeyondTheIndex)
{
    const QByteArray jpeg = jpegBytes(20, 10);
    ASSERT_NO_FATAL_FAILURE(writeArchive(rawArchive(4 + 24, {{9, 0, -3}, {5, 0, qint32(jpeg.size())}}, jpeg)));
    EXPECT_EQ(picture(5, 0), QStringLiteral("20x10"));
    EXPECT_THROW(picture(9, 0), EFormatError);
}

TEST_F(ArchiveTest, AnArchiveThatCannotBeOpenedRaisesTheOpenError)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(20, 10)}})));
    QFile::setPermissions(archivePath(), QFileDevice::Permissions());
    QFile probe(archivePath());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this user reads files without read permission";
    try {
        element("5")->GetPicture(0);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.message().contains(archivePath())) << e.message().toStdString();
    }
    QFile::setPermissions(archivePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(ArchiveTest, AnAtomicNumberThatIsNoIntegerRaisesTheConversionError)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(archiveOf({{5, jpegBytes(20, 10)}})));
    for (const char* text : {"", "x5", "5a", "5.0", "99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(element(QString::fromLatin1(text))->GetPicture(0), EConvertError);
        EXPECT_THROW(element(QString::fromLatin1(text))->GetPicture(1), EConvertError);
        EXPECT_EQ(element(QString::fromLatin1(text))->GetPicture(2), nullptr);
    }
}

TEST_F(ArchiveTest, WrittenArchivesReadBack)
{
    const QString path = dir.filePath(QStringLiteral("written.data"));
    TPictureArchive::write(path, {{3, jpegBytes(16, 8)}, {5, jpegBytes(20, 10)}, {5, jpegBytes(20, 11)}});
    TPictureArchive archive(path);
    ASSERT_EQ(archive.entryCount(), 3);
    EXPECT_EQ(archive.indexSize(), 4 + 36);
    EXPECT_EQ(archive.entry(0).DataOffset, 0);
    EXPECT_EQ(archive.entry(1).DataOffset, archive.entry(0).DataSize);
    EXPECT_EQ(archive.fileSize(), archive.indexSize() + archive.entry(2).DataOffset + archive.entry(2).DataSize);
    EXPECT_EQ(sizeOf(element("5")->GetPicture(1, path)), QStringLiteral("20x11"));
}

// ---------------------------------------------------------------------------
// The pictures the build makes

TEST(BuiltInPictures, ThumbnailsAreEmbeddedUnderTheElementNamesInUpperCase)
{
    const QStringList names = QDir(QStringLiteral(":/RC_DATA")).entryList(QDir::Files);
    EXPECT_TRUE(names.contains(QStringLiteral("MOLYBDÄN")));
    EXPECT_TRUE(names.contains(QStringLiteral("LITHIUM")));
    EXPECT_TRUE(findResource(kResourceTypeRcData, QStringLiteral("Molybdän")).has_value());
    EXPECT_TRUE(findResource(kResourceTypeRcData, QStringLiteral("Lithium")).has_value());
    EXPECT_FALSE(findResource(kResourceTypeRcData, QStringLiteral("Wasserstoff")).has_value());

    // Every thumbnail is a baseline JPEG: a baseline frame header, no progressive one.
    const QByteArray thumbnail = *findResource(kResourceTypeRcData, QStringLiteral("LITHIUM"));
    EXPECT_TRUE(thumbnail.startsWith("\xFF\xD8"));
    EXPECT_TRUE(thumbnail.contains("\xFF\xC0"));
    EXPECT_FALSE(thumbnail.contains("\xFF\xC2"));
}

TEST(BuiltInPictures, TheArchiveBesideTheProgramHoldsTheListedPhotographs)
{
    const QString path = binDir() + QStringLiteral("/ElementPictures.data");
    ASSERT_TRUE(QFile::exists(path));
    for (int n = 1; n <= 118; ++n) {
        SCOPED_TRACE(n);
        const bool first = std::find(kPictureElements.begin(), kPictureElements.end(), n) != kPictureElements.end();
        const bool second =
            std::find(kSecondPictureElements.begin(), kSecondPictureElements.end(), n) != kSecondPictureElements.end();
        const auto e = element(QString::number(n));
        EXPECT_EQ(sizeOf(e->GetPicture(0, path)), first ? QStringLiteral("600x400") : QStringLiteral("none"));
        EXPECT_EQ(sizeOf(e->GetPicture(1, path)), second ? QStringLiteral("600x400") : QStringLiteral("none"));
    }
}

TEST(BuiltInPictures, EachThumbnailIsAReductionOfItsPhotograph)
{
    const QString path = binDir() + QStringLiteral("/ElementPictures.data");
    const auto difference = [](const QImage& a, const QImage& b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (a.width() * a.height() * 3);
    };
    QBuffer elementData;
    elementData.setData(*findResource(kResourceTypeRcData, kElementDataResource));
    elementData.open(QIODevice::ReadOnly);
    int withThumbnail = 0;
    for (int n = 1; n <= 118; ++n) {
        SCOPED_TRACE(n);
        TChemicalElement e(&elementData);
        if (!e.Thumbnail())
            continue;
        ++withThumbnail;
        ASSERT_EQ(e.Thumbnail()->width(), 150);
        ASSERT_EQ(e.Thumbnail()->height(), 100);
        const int source = n == 94 ? 1 : 0;
        const auto photo = e.GetPicture(source, path);
        ASSERT_NE(photo, nullptr);
        const QImage reduced = photo->image().scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(difference(reduced, e.Thumbnail()->image()), 4.0);
        if (n == 94) {
            const QImage other = e.GetPicture(0, path)->image().scaled(150, 100, Qt::IgnoreAspectRatio,
                                                                        Qt::SmoothTransformation);
            EXPECT_GT(difference(other, e.Thumbnail()->image()), 10.0);
        }
    }
    EXPECT_EQ(withThumbnail, int(kPictureElements.size()));
}

namespace {

QByteArray progressiveJpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, (x ^ y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// @return the picture with its last scan repeated until it has that many
// more: each repetition is one more pass of the decoder over the picture.
QByteArray withRepeatedLastScan(const QByteArray& jpeg, int repeats)
{
    const qsizetype lastScan = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    QByteArray bomb = jpeg.left(end);
    bomb.reserve(bomb.size() + scan.size() * repeats + 2);
    for (int i = 0; i < repeats; ++i)
        bomb += scan;
    return bomb + "\xFF\xD9";
}

// @return the picture with the size in its frame header replaced.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    for (const char* frame : {"\xFF\xC0", "\xFF\xC2"}) {
        const qsizetype at = jpeg.indexOf(frame);
        if (at < 0)
            continue;
        // Marker, length (2), precision (1), then height and width.
        jpeg[at + 5] = char(height >> 8), jpeg[at + 6] = char(height);
        jpeg[at + 7] = char(width >> 8), jpeg[at + 8] = char(width);
    }
    return jpeg;
}

TEST(JpegLimits, PicturesBeyondTheirBoundsAreRefusedBeforeDecoding)
{
    const QByteArray progressive = progressiveJpeg(600, 400);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool decodes;
    };
    const Case cases[] = {
        {"baseline", jpegBytes(150, 100), true},
        {"progressive", progressive, true},
        {"widest", jpegBytes(4096, 8), true},
        {"wider than allowed", jpegBytes(4097, 8), false},
        {"higher than allowed", jpegBytes(8, 4097), false},
        {"header of 8192 x 8192", withFrameSize(jpegBytes(16, 16), 8192, 8192), false},
        {"ten thousand scans", withRepeatedLastScan(progressiveJpeg(64, 64), 10000), false},
        {"no scan at all", jpegBytes(16, 16).left(jpegBytes(16, 16).indexOf("\xFF\xDA")) + "\xFF\xD9", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!TJPEGImage::decode(c.bytes).isNull(), c.decodes) << c.name;
}

}  // namespace
