// The element data stream, read as the table model reads it (118 records
// from one stream) and record by record through the element's own reader.
#include "FuzzSupport.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/Resources.h"
#include "core/platform/Types.h"
#include "core/table/PeriodicTable.h"

#include <QBuffer>

#include <optional>

namespace {
// The table reads with the built-in thumbnails, as the program does; the
// record and string loops, which only look at the stream, go without them
// and so cover many more inputs in the same time.
class NoResources final : public ResourceProvider {
public:
    std::optional<QByteArray> find(const QString&, const QString&) override { return std::nullopt; }
};

NoResources g_noResources;

void openForReading(QBuffer& buffer, const QByteArray& bytes)
{
    buffer.setData(bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
}

void readAsTable(const QByteArray& bytes)
{
    QBuffer buffer;
    openForReading(buffer, bytes);
    try {
        const TPerodicTable table(nullptr, clBtnFace, buffer);
        FUZZ_CHECK(table.Count() == 118);
        FUZZ_CHECK(table.GetElement(0) == nullptr && table.GetElement(119) == nullptr);
        // The popup asks each element for its thumbnail, found by the name read.
        for (int n = 1; n <= table.Count(); ++n) {
            const TJPEGImage* thumbnail = table.GetElement(n)->Thumbnail();
            FUZZ_CHECK(!thumbnail || !thumbnail->isEmpty());
        }
    } catch (const EReadError&) {
        // A stream that ends before the last record, or a damaged one; any
        // other error escapes and counts as a finding.
    } catch (const EFormatError&) {
    }
    FUZZ_CHECK(buffer.pos() <= buffer.size());
}

// What a record reader read must come back unchanged through the writer.
void checkRoundTrip(const TChemicalElement& element)
{
    QBuffer written;
    FUZZ_CHECK(written.open(QIODevice::ReadWrite));
    element.SaveToStream(written);
    written.seek(0);
    TChemicalElement copy(&written);
    FUZZ_CHECK(written.atEnd());
    const auto original = element.Data().fields();
    const auto reread = copy.Data().fields();
    for (std::size_t i = 0; i < original.size(); ++i)
        FUZZ_CHECK(*original[i] == *reread[i]);
}

void readRecords(const QByteArray& bytes)
{
    QBuffer buffer;
    openForReading(buffer, bytes);
    while (true) {
        const qint64 before = buffer.pos();
        TChemicalElement element;
        try {
            element.LoadFromStream(buffer);
        } catch (const EReadError&) {
            FUZZ_CHECK(bytes.size() - before < 4);
            break;
        }
        FUZZ_CHECK(buffer.pos() >= before + 4 && buffer.pos() <= buffer.size());
        checkRoundTrip(element);
    }
}

// The string reader alone never fails: it gives empty texts where the stream
// holds too little, and always moves on by the length item when it can.
void readStrings(const QByteArray& bytes)
{
    QBuffer buffer;
    openForReading(buffer, bytes);
    while (true) {
        const qint64 before = buffer.pos();
        const QString text = TChemicalElement::ReadString(buffer);
        if (bytes.size() - before < 4) {
            FUZZ_CHECK(buffer.pos() == before && text.isEmpty());
            break;
        }
        FUZZ_CHECK(buffer.pos() >= before + 4 && buffer.pos() <= buffer.size());
        FUZZ_CHECK(text.toUtf8().size() <= buffer.pos() - before - 4);
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::makeQtWarningsFatal();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    readAsTable(bytes);
    setResourceProvider(&g_noResources);
    readRecords(bytes);
    readStrings(bytes);
    setResourceProvider(nullptr);
    return 0;
}
