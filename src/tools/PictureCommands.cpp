#include "ToolSupport.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/PictureArchive.h"
#include "core/platform/SafeFile.h"
#include "core/table/PeriodicTable.h"

#include <QDir>
#include <QRegularExpression>

#include <map>
#include <stdexcept>

namespace tool {
namespace {

constexpr int kElementCount = 118;
// An archive's photograph is a JPEG of some ten kilobytes; whatever is far
// larger is no photograph of it, and the whole archive must stay below 2 GB.
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

const TChemicalElement& element(const TPerodicTable& table, const QString& text)
{
    const int n = toInt(text);
    if (n < 1 || n > kElementCount)
        throw UsageError("element number must be 1 to 118: " + text.toStdString());
    return *table.GetElement(n);
}

QString sizeText(const TJPEGImage* image)
{
    if (!image)
        return QStringLiteral("none");
    return QStringLiteral("%1x%2").arg(image->width()).arg(image->height());
}

int licence(const QStringList& args)
{
    requireCount(args, 2);
    const auto table = loadTable();
    const int index = toInt(args[1]);
    TPictureLicenseInfo info;
    element(*table, args[0]).GetLicenseInfo(index, info);
    print(QStringLiteral("{\"Description\": %1, \"Source\": %2, \"Author\": %3, \"Date\": %4, \"License\": %5}")
              .arg(jsonString(info.Description), jsonString(info.Source), jsonString(info.Author),
                   jsonString(info.Date), jsonString(info.License)));
    return 0;
}

int thumbnail(const QStringList& args)
{
    requireCount(args, 1);
    const auto table = loadTable();
    print(sizeText(element(*table, args[0]).Thumbnail()));
    return 0;
}

int picture(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString archive = takeOption(args, QStringLiteral("--archive"));
    requireCount(args, 2);
    const auto table = loadTable();
    const TChemicalElement& e = element(*table, args[0]);
    const int index = toInt(args[1]);
    const auto image = archive.isEmpty() ? e.GetPicture(index) : e.GetPicture(index, archive);
    print(sizeText(image.get()));
    return 0;
}

// The photographs N.jpg and N_2.jpg of a folder, as the archive holds them:
// by element, photograph 0 first.
std::vector<std::pair<qint32, QByteArray>> collectPictures(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw std::runtime_error(QStringLiteral("Der Ordner \"%1\" existiert nicht.").arg(folder).toUtf8().toStdString());
    static const QRegularExpression name(QStringLiteral("^([1-9][0-9]{0,8})(_2)?\\.jpg$"));
    std::map<qint32, std::pair<QString, QString>> found;  // number -> (photograph 0, photograph 1)
    for (const QString& file : dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        const auto match = name.match(file);
        if (!match.hasMatch())
            throw std::runtime_error(
                QStringLiteral("\"%1\" ist kein Bildname der Form N.jpg oder N_2.jpg.").arg(dir.filePath(file)).toUtf8().toStdString());
        auto& slot = found[match.captured(1).toInt()];
        (match.capturedLength(2) ? slot.second : slot.first) = dir.filePath(file);
    }
    std::vector<std::pair<qint32, QByteArray>> pictures;
    for (const auto& [number, files] : found) {
        if (files.first.isEmpty())
            throw std::runtime_error(QStringLiteral("Zu \"%1\" fehlt das erste Bild %2.jpg.")
                                         .arg(files.second).arg(number).toUtf8().toStdString());
        for (const QString& path : {files.first, files.second}) {
            if (path.isEmpty())
                continue;
            QString why;
            const auto read = readRegularFile(path, kMaxPictureFileBytes, &why);
            if (!read)
                throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, why));
            const QByteArray& bytes = *read;
            // An archive with a broken picture would only fail later, silently.
            if (TJPEGImage::decode(bytes).isNull())
                throw EFormatError(QStringLiteral("\"%1\" ist kein lesbares JPEG-Bild.").arg(path));
            pictures.emplace_back(number, bytes);
        }
    }
    return pictures;
}

int archive(const QStringList& args)
{
    if (args.value(0) == QLatin1String("build")) {
        requireCount(args, 3);
        TPictureArchive::write(args[1], collectPictures(args[2]));
        return 0;
    }
    if (args.value(0) == QLatin1String("list")) {
        requireCount(args, 2);
        TPictureArchive archive(args[1]);
        QStringList lines;
        for (int i = 0; i < archive.entryCount(); ++i) {
            const TPictureArchiveEntry& entry = archive.entry(i);
            archive.checkEntry(entry);
            lines << QStringLiteral("%1 %2 %3").arg(entry.ElementNumber).arg(entry.DataOffset).arg(entry.DataSize);
        }
        for (const QString& line : lines)
            print(line);
        return 0;
    }
    throw UsageError("expected build or list");
}

}  // namespace

std::vector<Command> pictureCommands()
{
    return {
        {QStringLiteral("licence"), QStringLiteral("licence N INDEX"), licence},
        {QStringLiteral("thumbnail"), QStringLiteral("thumbnail N"), thumbnail},
        {QStringLiteral("picture"), QStringLiteral("picture N INDEX [--archive FILE]"), picture},
        {QStringLiteral("archive"), QStringLiteral("archive build OUT DIR | archive list FILE"), archive},
    };
}

}  // namespace tool
