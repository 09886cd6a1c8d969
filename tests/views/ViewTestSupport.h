#pragma once

#include "core/data/ChemicalElement.h"
#include "core/platform/Resources.h"
#include "support/ScopedSeam.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace viewtest {

QByteArray int32(qint32 value);
// @return a baseline JPEG file of a plain picture.
QByteArray jpegBytes(int width, int height, const QColor& color = QColor(200, 120, 40));

struct LicenseRecord {
    QString pictureKey;
    QString thumbnailKey;
    QString description, source, author, date, license;
};
// @return the bytes of a licence resource holding the records in this order.
QByteArray licenseResource(const std::vector<LicenseRecord>& records);

struct ArchiveEntry {
    qint32 elementNumber;
    QByteArray bytes;
};
// @return the bytes of a picture archive whose index lists the entries in this order.
QByteArray pictureArchive(const std::vector<ArchiveEntry>& entries);

// Resources of the tests' own making; names compare without case, like the built-in ones.
class FakeResources final : public ResourceProvider {
public:
    void add(const QString& name, const QByteArray& bytes) { m_byName[name.toCaseFolded()] = bytes; }
    std::optional<QByteArray> find(const QString& type, const QString& name) override;

private:
    std::map<QString, QByteArray> m_byName;
};

// @return an element read from a record of these fields, as the table model
// reads it, so that it finds its thumbnail among the resources active now.
std::unique_ptr<TChemicalElement> makeElement(const QString& number, const QString& name,
                                              const QString& phase = QStringLiteral("fest"));

// Runs the action on the next modal window that opens (a message box or a
// modal dialog), which the action must close. Gives up after a few seconds.
void whenModalShows(std::function<void(QWidget* modal)> action);

// Fake resources and a folder that stands for the executable's folder, where
// the tests put their picture archives.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the archive file beside the (pretended) executable.
    void writeArchive(const QByteArray& bytes);
    void removeArchive();

    FakeResources resources;
    QTemporaryDir folder;

private:
    std::optional<ScopedSeam<ResourceProvider>> m_resourcesGuard;
    std::optional<ScopedExecutableDir> m_folderGuard;
};

}  // namespace viewtest
