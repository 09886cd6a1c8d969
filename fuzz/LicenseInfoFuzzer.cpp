// The LicenseInfo format: a record count, then seven string items per record.
// The input stands in for the built-in resource; every lookup is compared with
// a plain reading of the records, which stops where the bytes end.
#include "FuzzSupport.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/PictureLicenseInfo.h"
#include "core/platform/Resources.h"

#include <QBuffer>

#include <climits>
#include <optional>
#include <vector>

namespace {
const QString kLicenseInfo = QStringLiteral("LicenseInfo");

class InputResources final : public ResourceProvider {
public:
    QByteArray bytes;
    std::optional<QByteArray> find(const QString& type, const QString& name) override
    {
        if (type == kResourceTypeRcData && name.compare(kLicenseInfo, Qt::CaseInsensitive) == 0)
            return bytes;
        return std::nullopt;
    }
};

InputResources g_resources;

struct Record {
    QString pictureKey, thumbnailKey;
    TPictureLicenseInfo info;
};

// The records as far as the bytes hold them; a count beyond what is there
// adds records of empty texts only, which the loop below cuts short.
std::vector<Record> plainRecords(const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer stream(&copy);
    stream.open(QIODevice::ReadOnly);
    const qint32 count = TChemicalElement::ReadInt32(stream);
    std::vector<Record> records;
    for (qint32 i = 0; i < count && stream.bytesAvailable() >= 4; ++i) {
        Record r;
        r.pictureKey = TChemicalElement::ReadString(stream);
        r.thumbnailKey = TChemicalElement::ReadString(stream);
        for (QString* field : {&r.info.Description, &r.info.Source, &r.info.Author, &r.info.Date, &r.info.License})
            *field = TChemicalElement::ReadString(stream);
        records.push_back(r);
    }
    return records;
}

std::optional<TPictureLicenseInfo> plainLookup(const std::vector<Record>& records, const QString& number, int index)
{
    if (index < 0 && number.isEmpty())
        return std::nullopt;  // an element without a number has no thumbnail
    const QString key = index == 0 ? number : number + QLatin1Char('_') + QString::number(qint64(index) + 1);
    for (const Record& r : records)
        if (index >= 0 ? r.pictureKey == key : r.thumbnailKey == number)
            return r.info;
    return std::nullopt;
}

QStringList numbersToAsk(const std::vector<Record>& records)
{
    // The fuzzer cannot see into Qt's string comparisons, so the keys that
    // are present are asked for as well as a few fixed ones.
    QStringList numbers = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("94"), QString()};
    for (std::size_t i = 0; i < records.size() && i < 3; ++i) {
        numbers << records[i].pictureKey.section(QLatin1Char('_'), 0, 0) << records[i].thumbnailKey;
    }
    numbers.removeDuplicates();
    return numbers;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::makeQtWarningsFatal();
    setResourceProvider(&g_resources);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_resources.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    TChemicalElement element;
    const TPictureLicenseInfo untouched{QStringLiteral("d"), QStringLiteral("s"), QStringLiteral("a"),
                                        QStringLiteral("t"), QStringLiteral("l")};
    if (size < 4) {
        TPictureLicenseInfo info = untouched;
        bool failed = false;
        try {
            element.GetLicenseInfo(0, info);
        } catch (const EReadError&) {
            failed = true;
        }
        FUZZ_CHECK(failed && info == untouched);
        return 0;
    }
    const std::vector<Record> records = plainRecords(g_resources.bytes);
    for (const QString& number : numbersToAsk(records)) {
        element.Data().AtomicNumber = number;
        for (int index : {-1, 0, 1, 2, INT_MAX, INT_MIN}) {
            TPictureLicenseInfo info = untouched;
            element.GetLicenseInfo(index, info);
            FUZZ_CHECK(info == plainLookup(records, number, index).value_or(untouched));
        }
    }
    return 0;
}
