// Build-time generator of the built-in data streams. It writes them with the
// program's own writer, so the embedded bytes are exactly what the program
// would save itself.
#include "ElementSource.h"
#include "LicenceSource.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/data/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <exception>

namespace {
int writeElements(const QString& source, const QString& target)
{
    const std::vector<TChemicalElementData> records = readElementSource(source);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
    for (const TChemicalElementData& record : records) {
        TChemicalElement element;
        element.Data() = record;
        element.SaveToStream(out);
    }
    if (!out.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
    return 0;
}

// The LicenseInfo resource: the record count, then seven string items per record.
int writeLicences(const QString& source, const QString& target)
{
    const std::vector<LicenceRecord> records = readLicenceSource(source);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
    TChemicalElement::WriteInt32(out, qint32(records.size()));
    for (const LicenceRecord& r : records)
        for (const QString* text : {&r.PictureKey, &r.ThumbnailKey, &r.Description, &r.Source, &r.Author, &r.Date,
                                    &r.License})
            TChemicalElement::WriteString(out, *text);
    if (!out.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
    return 0;
}

// The ElementProperties resource, in the binary form the program reads.
int writeProperties(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("%1: %2").arg(source, in.errorString()).toStdString());
    const QByteArray bytes = TElementProperties::parseSource(in.readAll()).toBinary();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(target, out.errorString()).toStdString());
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
