// The element's photographs and the licence records of its pictures.
#include "core/data/ChemicalElement.h"

#include "core/data/Errors.h"
#include "core/data/PictureArchive.h"
#include "core/data/TextRules.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Resources.h"

#include <QBuffer>
#include <QFileInfo>

namespace {
constexpr int kLicenceFields = 7;

QString licenceKey(const QString& number, int index)
{
    if (index == 0)
        return number;
    return number + QLatin1Char('_') + QString::number(qint64(index) + 1);
}
}

void TChemicalElement::GetLicenseInfo(int index, TPictureLicenseInfo& info) const
{
    // Read anew every time: nothing of the resource is kept between calls.
    const auto bytes = findResource(kResourceTypeRcData, QStringLiteral("LicenseInfo"));
    if (!bytes)
        return;
    QByteArray data = *bytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    const qint32 count = ReadInt32(stream);
    const QString& number = m_data->AtomicNumber;
    // An element without a number has no thumbnail record; without this an
    // empty number would take the first record whose ThumbnailKey is empty.
    if (index < 0 && number.isEmpty())
        return;
    const QString wanted = index >= 0 ? licenceKey(number, index) : QString();
    for (qint32 i = 0; i < count; ++i) {
        // A count larger than the records present must not spin on at the end.
        const qint64 before = stream.pos();
        QString fields[kLicenceFields];
        for (QString& field : fields)
            field = ReadString(stream);
        if (stream.pos() == before)
            return;
        const bool match = index >= 0 ? fields[0] == wanted : fields[1] == number;
        if (match) {
            info.Description = fields[2];
            info.Source = fields[3];
            info.Author = fields[4];
            info.Date = fields[5];
            info.License = fields[6];
            return;
        }
    }
}

std::unique_ptr<TJPEGImage> TChemicalElement::GetPicture(int index) const
{
    return GetPicture(index, findProgramFile(kPictureArchiveName));
}

std::unique_ptr<TJPEGImage> TChemicalElement::GetPicture(int index, const QString& archivePath) const
{
    if (index != 0 && index != 1)
        return nullptr;
    const int number = parseAtomicNumber(m_data->AtomicNumber);
    std::unique_ptr<TJPEGImage> image;
    LoadElementPicture(archivePath, number, index, image);
    return image;
}

bool LoadElementPicture(int number, int index, std::unique_ptr<TJPEGImage>& image)
{
    return LoadElementPicture(findProgramFile(kPictureArchiveName), number, index, image);
}

std::optional<QByteArray> TChemicalElement::GetPictureBytes(int index, const QString& archivePath) const
{
    if (index != 0 && index != 1)
        return std::nullopt;
    return ReadElementPicture(archivePath, parseAtomicNumber(m_data->AtomicNumber), index);
}

std::optional<QByteArray> TChemicalElement::GetPictureBytes(int index) const
{
    return GetPictureBytes(index, findProgramFile(kPictureArchiveName));
}

std::optional<QByteArray> ReadElementPicture(const QString& archivePath, int number, int index)
{
    if (index < 0 || !QFileInfo::exists(archivePath))
        return std::nullopt;
    TPictureArchive archive(archivePath);
    const int first = archive.findFirst(number);
    if (first < 0)
        return std::nullopt;
    // A further photograph is the entry that many places on, and must still
    // belong to the element.
    const qint64 at = qint64(first) + index;
    if (at >= archive.entryCount() || archive.entry(int(at)).ElementNumber != number)
        return std::nullopt;
    return archive.readData(archive.entry(int(at)));
}

bool LoadElementPicture(const QString& archivePath, int number, int index, std::unique_ptr<TJPEGImage>& image)
{
    const std::optional<QByteArray> read = ReadElementPicture(archivePath, number, index);
    if (!read)
        return false;
    const QByteArray& bytes = *read;
    auto picture = std::make_unique<TJPEGImage>();
    if (bytes.isEmpty() || !picture->LoadFromBytes(bytes)) {
        image.reset();
        return false;
    }
    image = std::move(picture);
    return true;
}
