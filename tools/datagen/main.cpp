// Build-time generator of the built-in data streams. It writes them with the
// program's own writer, so the embedded bytes are exactly what the program
// would save itself.
#include "ElementSource.h"
#include "LicenceSource.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/data/Errors.h"
#include "core/platform/SafeFile.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QFile>

#include <cstdio>
#include <exception>

namespace {
void writeOut(const QString& target, const QByteArray& bytes)
{
    QString why;
    if (writeFileSafely(target, bytes, &why) != TSafeWrite::Written)
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, why).toStdString());
}

int writeElements(const QString& source, const QString& target)
{
    const std::vector<TChemicalElementData> records = readElementSource(source);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    for (const TChemicalElementData& record : records) {
        TChemicalElement element;
        element.Data() = record;
        element.SaveToStream(out);
    }
    writeOut(target, out.data());
    return 0;
}

// The LicenseInfo resource: the record count, then seven string items per record.
int writeLicences(const QString& source, const QString& target)
{
    const std::vector<LicenceRecord> records = readLicenceSource(source);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TChemicalElement::WriteInt32(out, qint32(records.size()));
    for (const LicenceRecord& r : records)
        for (const QString* text : {&r.PictureKey, &r.ThumbnailKey, &r.Description, &r.Source, &r.Author, &r.Date,
                                    &r.License})
            TChemicalElement::WriteString(out, *text);
    writeOut(target, out.data());
    return 0;
}

// The ElementProperties resource, in the binary form the program reads.
int writeProperties(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(source, in.errorString()).toStdString());
    writeOut(target, TElementProperties::parseSource(in.readAll()).toBinary());
    return 0;
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("elements"))
            return writeElements(args[2], args[3]);
        if (args.size() == 4 && args[1] == QLatin1String("licences"))
            return writeLicences(args[2], args[3]);
        if (args.size() == 4 && args[1] == QLatin1String("properties"))
            return writeProperties(args[2], args[3]);
    } catch (const ETabulonError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: tabulon-datagen elements SOURCE.txt OUT\n"
                         "       tabulon-datagen licences SOURCE.txt OUT\n"
                         "       tabulon-datagen properties SOURCE.txt OUT\n");
    return 2;
}
