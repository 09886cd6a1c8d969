#include "ViewTestSupport.h"

#include "core/platform/AppPaths.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtEndian>

namespace viewtest {

namespace {
QByteArray item(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return int32(qint32(utf8.size())) + utf8;
}

constexpr int kIndexEntrySize = 12;
constexpr int kModalPollMs = 10;
constexpr int kModalGiveUpMs = 5000;
}

QByteArray int32(qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray jpegBytes(int width, int height, const QColor& color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QByteArray licenseResource(const std::vector<LicenseRecord>& records)
{
    QByteArray bytes = int32(qint32(records.size()));
    for (const LicenseRecord& r : records)
        bytes += item(r.pictureKey) + item(r.thumbnailKey) + item(r.description) + item(r.source) + item(r.author)
            + item(r.date) + item(r.license);
    return bytes;
}

QByteArray pictureArchive(const std::vector<ArchiveEntry>& entries)
{
    const qint32 indexSize = qint32(4 + kIndexEntrySize * entries.size());
    QByteArray index = int32(indexSize);
    QByteArray data;
    for (const ArchiveEntry& entry : entries) {
        index += int32(entry.elementNumber) + int32(qint32(data.size())) + int32(qint32(entry.bytes.size()));
        data += entry.bytes;
    }
    return index + data;
}

std::optional<QByteArray> FakeResources::find(const QString& type, const QString& name)
{
    if (type != kResourceTypeRcData)
        return std::nullopt;
    const auto it = m_byName.find(name.toCaseFolded());
    if (it == m_byName.end())
        return std::nullopt;
    return it->second;
}

std::unique_ptr<TChemicalElement> makeElement(const QString& number, const QString& name, const QString& phase)
{
    TChemicalElement source;
    TChemicalElementData& data = source.Data();
    data.Name = name;
    data.AtomicNumber = number;
    data.Phase = phase;
    data.Symbol = name.left(2);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    source.SaveToStream(buffer);
    buffer.seek(0);
    return std::make_unique<TChemicalElement>(&buffer);
}

void whenModalShows(std::function<void(QWidget* modal)> action)
{
    auto* timer = new QTimer(qApp);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, waited, action = std::move(action)] {
        *waited += kModalPollMs;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        } else if (*waited >= kModalGiveUpMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(kModalPollMs);
}

void ViewTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    m_resourcesGuard.emplace(setResourceProvider, &resources);
    m_folderGuard.emplace(folder.path());
}

void ViewTest::TearDown()
{
    m_folderGuard.reset();
    m_resourcesGuard.reset();
}

void ViewTest::writeArchive(const QByteArray& bytes)
{
    QFile file(QDir(folder.path()).filePath(QStringLiteral("ElementPictures.data")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void ViewTest::removeArchive()
{
    QFile::remove(QDir(folder.path()).filePath(QStringLiteral("ElementPictures.data")));
}

}  // namespace viewtest
