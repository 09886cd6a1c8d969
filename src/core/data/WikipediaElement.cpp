#include "core/data/WikipediaElement.h"

#include "core/data/ChemicalElementData.h"
#include "core/data/Errors.h"
#include "core/data/TextRules.h"
#include "core/platform/AppPaths.h"
#include "core/platform/CodePage.h"
#include "core/platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// Saved article pages are some hundred kilobytes; anything far beyond that is
// not a page, and reading it would only exhaust memory.
constexpr qint64 kMaxPageBytes = 64 * 1024 * 1024;

const QString kStartMarker = QStringLiteral("Allgemein</th>");
const QString kEndMarker = QStringLiteral(
    "Wenn nicht anders vermerkt, gelten die angegebenen Daten bei "
    "<a href=\"/wiki/Standardbedingungen\" title=\"Standardbedingungen\">Standardbedingungen</a>.");
// Without the start marker the parse begins after as many characters as the
// marker minus one, wherever that lands.
constexpr qsizetype kSkipWithoutStartMarker = 13;

using Data = TChemicalElementData;

// A row either fills one field with its value, or splits the value at its
// first two commas into three fields.
struct InfoboxLabel {
    QStringView label;
    QString Data::* first;
    QString Data::* second;
    QString Data::* third;
};

// Compared in this order; the first equal label decides.
constexpr InfoboxLabel kLabels[] = {
    {u"Name, Symbol, Ordnungszahl", &Data::Name, &Data::Symbol, &Data::AtomicNumber},
    {u"Serie", &Data::Category, nullptr, nullptr},
    {u"Gruppe, Periode, Block", &Data::Group, &Data::Period, &Data::Block},
    {u"Aussehen", &Data::Appearance, nullptr, nullptr},
    {u"Elektronenkonfiguration", &Data::ElectronConfiguration, nullptr, nullptr},
    {u"CAS-Nummer", &Data::CASNumber, nullptr, nullptr},
    {u"Atommasse", &Data::AtomicMass, nullptr, nullptr},
    {u"Atomradius (berechnet)", &Data::AtomicRadius, nullptr, nullptr},
    {u"Aggregatzustand", &Data::Phase, nullptr, nullptr},
    {u"Schmelzpunkt", &Data::MeltingPoint, nullptr, nullptr},
    {u"Siedepunkt", &Data::BoilingPoint, nullptr, nullptr},
};

constexpr qsizetype longestLabel()
{
    qsizetype longest = 0;
    for (const InfoboxLabel& entry : kLabels)
        longest = std::max(longest, entry.label.size());
    return longest;
}

const InfoboxLabel* findLabel(QStringView label)
{
    for (const InfoboxLabel& entry : kLabels)
        if (entry.label == label)
            return &entry;
    return nullptr;
}

// "Helium,  He , 2" gives "Helium", "He " and "2": only what follows a comma
// is trimmed.
void splitThree(QStringView value, QString& first, QString& second, QString& third)
{
    const qsizetype c1 = value.indexOf(u',');
    first = c1 < 0 ? QString() : value.first(c1).toString();
    const QStringView rest = trimmedControls(c1 < 0 ? value : value.sliced(c1 + 1));
    const qsizetype c2 = rest.indexOf(u',');
    second = c2 < 0 ? QString() : rest.first(c2).toString();
    third = trimmedControls(c2 < 0 ? rest : rest.sliced(c2 + 1)).toString();
}
}

TWikipediaElement::TWikipediaElement(const QString& title, bool download, [[maybe_unused]] bool importSwitch,
                                     const QString& pageFolder)
    : TChemicalElement(nullptr, {})
{
    if (download)
        throw ETabulonError(QStringLiteral(
            "Indy wurde nicht mit einkompiliert, der direkte Download von Wikipedia steht nicht zur Verfügung!"));
    LoadPage(title, pageFolder);
}

QString TWikipediaElement::PagePath(const QString& title, const QString& pageFolder)
{
    const QString folder = pageFolder.isEmpty() ? pathBesideExecutable(kArticlePageFolder) : pageFolder;
    return QDir(folder).filePath(title + kArticlePageSuffix);
}

void TWikipediaElement::LoadPage(const QString& title, const QString& pageFolder)
{
    const QString path = PagePath(title, pageFolder);
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxPageBytes)
        throw EFormatError(QStringLiteral("Die Datei \"%1\" ist keine Artikelseite: sie ist größer als %2 MB.")
                               .arg(path)
                               .arg(kMaxPageBytes / (1024 * 1024)));
    QString why;
    const auto bytes = readRegularFile(path, kMaxPageBytes, &why);
    if (!bytes)
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, why));
    ParseInfobox(PageText(*bytes), Data());
}

QString TWikipediaElement::PageText(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const QString text = decodeWindows1252(zero < 0 ? bytes : bytes.first(zero));
    // Every character becomes at most two: a lone CR or LF grows into CR LF.
    QString page(2 * text.size() + 2, Qt::Uninitialized);
    QChar* out = page.data();
    const QChar* in = text.constData();
    const QChar* const end = in + text.size();
    bool lineOpen = false;
    while (in != end) {
        const QChar c = *in++;
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && in != end && *in == u'\n')
                ++in;
            *out++ = u'\r';
            *out++ = u'\n';
            lineOpen = false;
        } else {
            *out++ = c;
            lineOpen = true;
        }
    }
    if (lineOpen) {
        *out++ = u'\r';
        *out++ = u'\n';
    }
    page.truncate(out - page.constData());
    return page;
}

void TWikipediaElement::ParseInfobox(const QString& text, TChemicalElementData& data)
{
    const qsizetype marker = text.indexOf(kStartMarker);
    const qsizetype begin = marker < 0 ? std::min(kSkipWithoutStartMarker, text.size()) : marker + kStartMarker.size();
    const qsizetype end = text.indexOf(kEndMarker, begin);
    if (end < 0)
        return;
    TInfoboxText infobox(text.sliced(begin, end - begin));
    TInfoboxText::Cell label, value;
    while (NextRow(infobox, label, value)) {
        // A label longer than every known one cannot match, so its text is
        // never built; nor is the value of a row that nothing stores.
        if (infobox.StrippedLength(label) > longestLabel())
            continue;
        const QString labelText = infobox.StrippedText(label);
        if (IsKnownLabel(labelText))
            ApplyRow(labelText, infobox.StrippedText(value), data);
    }
}

bool TWikipediaElement::NextRow(TInfoboxText& text, TInfoboxText::Cell& label, TInfoboxText::Cell& value)
{
    if (!text.Contains(TInfoboxText::mkCellStart))
        return false;
    text.DeleteThrough(TInfoboxText::mkCellStart);
    text.DeleteThrough(TInfoboxText::mkTagEnd);
    // A row needs a second cell.
    if (!text.Contains(TInfoboxText::mkCellStart))
        return false;
    label = text.TextBefore(TInfoboxText::mkCellEnd);
    text.DeleteThrough(TInfoboxText::mkCellStart);
    text.DeleteThrough(TInfoboxText::mkTagEnd);
    // The value cell stays in the text; the search for the next label passes over it.
    value = text.TextBefore(TInfoboxText::mkCellEnd);
    return true;
}

bool TWikipediaElement::IsKnownLabel(const QString& label)
{
    return findLabel(label) != nullptr;
}

void TWikipediaElement::ApplyRow(const QString& label, const QString& value, TChemicalElementData& data)
{
    const InfoboxLabel* entry = findLabel(label);
    if (!entry)
        return;
    if (entry->second)
        splitThree(value, data.*entry->first, data.*entry->second, data.*entry->third);
    else
        data.*entry->first = value;
}
