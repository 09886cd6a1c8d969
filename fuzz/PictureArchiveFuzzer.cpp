// The picture archive reader, on a real file beside the (pretended)
// executable: whatever the file holds, a request gives a picture that the
// file really contains, no picture, or one of the program's own errors.
#include "FuzzSupport.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/AppPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>
#include <set>

namespace {
QTemporaryDir* g_folder = nullptr;
QString g_path;

void writeArchive(const QByteArray& bytes)
{
    QFile file(g_path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

// The element numbers of the first few index entries, where the input has
// them, and one that is almost surely absent.
std::set<qint32> numbersToAsk(const QByteArray& bytes)
{
    std::set<qint32> numbers = {0};
    for (qsizetype at = 4; at + 4 <= bytes.size() && numbers.size() < 6; at += 12)
        numbers.insert(qFromLittleEndian<qint32>(bytes.constData() + at));
    return numbers;
}

enum class Outcome { Picture, None, Error };

struct Result {
    Outcome outcome;
    QByteArray bytes;
};

Result request(qint32 number, int index)
{
    std::unique_ptr<TJPEGImage> image;
    try {
        const bool loaded = LoadElementPicture(int(number), index, image);
        FUZZ_CHECK(loaded == (image != nullptr));
        if (!loaded)
            return {Outcome::None, {}};
        FUZZ_CHECK(!image->isEmpty());
        return {Outcome::Picture, image->bytes()};
    } catch (const EFOpenError&) {
    } catch (const EReadError&) {
    } catch (const EFormatError&) {
    }
    FUZZ_CHECK(image == nullptr);
    return {Outcome::Error, {}};
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::makeQtWarningsFatal();
    g_folder = new QTemporaryDir;
    FUZZ_CHECK(g_folder->isValid());
    setExecutableDirOverride(g_folder->path());
    g_path = pathBesideExecutable(kPictureArchiveName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    writeArchive(bytes);
    const qint32 indexSize = size >= 4 ? qFromLittleEndian<qint32>(data) : 0;
    for (qint32 number : numbersToAsk(bytes)) {
        for (int index : {0, 1}) {
            const Result first = request(number, index);
            if (first.outcome == Outcome::Picture) {
                // A picture is a stretch of the file after the index.
                FUZZ_CHECK(indexSize >= 4 && first.bytes.size() <= bytes.size() - indexSize);
                FUZZ_CHECK(bytes.indexOf(first.bytes, indexSize) >= 0);
            }
            // Nothing is kept between requests: the same file gives the same answer.
            const Result second = request(number, index);
            FUZZ_CHECK(second.outcome == first.outcome && second.bytes == first.bytes);
        }
    }

    // Through the element, as the image browser asks: photographs other than
    // 0 and 1 never touch the archive, whatever it holds.
    TChemicalElement element;
    element.Data().AtomicNumber = QString::number(*numbersToAsk(bytes).rbegin());
    FUZZ_CHECK(element.GetPicture(2) == nullptr && element.GetPicture(-1) == nullptr);
    try {
        const auto picture = element.GetPicture(0);
        FUZZ_CHECK(!picture || !picture->isEmpty());
    } catch (const ETabulonError&) {
    }
    return 0;
}
