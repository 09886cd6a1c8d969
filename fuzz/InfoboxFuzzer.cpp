// The Wikipedia page parser: a page file's bytes become the page text, whose
// infobox fills the fifteen fields. The parser indexes the text once so that
// large pages cost linear time; here every result is compared with a plain
// reading of the same rules, which is slow but obviously right.
#include "FuzzSupport.h"

#include "core/data/ChemicalElementData.h"
#include "core/data/WikipediaElement.h"
#include "core/platform/CodePage.h"

namespace {
const QString kStart = QStringLiteral("Allgemein</th>");
const QString kEnd = QStringLiteral(
    "Wenn nicht anders vermerkt, gelten die angegebenen Daten bei "
    "<a href=\"/wiki/Standardbedingungen\" title=\"Standardbedingungen\">Standardbedingungen</a>.");

QString plainStripTags(QString text)
{
    while (true) {
        const qsizetype open = text.indexOf(u'<');
        if (open < 0)
            return text;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0) {
            text.truncate(open);  // a tag that never ends takes the rest
            return text;
        }
        text.remove(open, close - open + 1);
    }
}

void deleteThrough(QString& text, const QString& what)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.remove(0, at + what.size());
}

QString before(const QString& text, const QString& what)
{
    const qsizetype at = text.indexOf(what);
    return at < 0 ? QString() : text.left(at);
}

bool plainNextRow(QString& text, QString& label, QString& value)
{
    if (!text.contains(QStringLiteral("<td")))
        return false;
    deleteThrough(text, QStringLiteral("<td"));
    deleteThrough(text, QStringLiteral(">"));
    if (!text.contains(QStringLiteral("<td")))
        return false;
    label = plainStripTags(before(text, QStringLiteral("</td>")));
    deleteThrough(text, QStringLiteral("<td"));
    deleteThrough(text, QStringLiteral(">"));
    value = plainStripTags(before(text, QStringLiteral("</td>")));
    return true;
}

QString trimControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

void splitThree(const QString& value, QString& first, QString& second, QString& third)
{
    const qsizetype c1 = value.indexOf(u',');
    first = c1 < 0 ? QString() : value.left(c1);
    const QString rest = trimControls(c1 < 0 ? value : value.mid(c1 + 1));
    const qsizetype c2 = rest.indexOf(u',');
    second = c2 < 0 ? QString() : rest.left(c2);
    third = trimControls(c2 < 0 ? rest : rest.mid(c2 + 1));
}

void plainApplyRow(const QString& label, const QString& value, TChemicalElementData& d)
{
    if (label == u"Name, Symbol, Ordnungszahl")
        splitThree(value, d.Name, d.Symbol, d.AtomicNumber);
    else if (label == u"Serie")
        d.Category = value;
    else if (label == u"Gruppe, Periode, Block")
        splitThree(value, d.Group, d.Period, d.Block);
    else if (label == u"Aussehen")
        d.Appearance = value;
    else if (label == u"Elektronenkonfiguration")
        d.ElectronConfiguration = value;
    else if (label == u"CAS-Nummer")
        d.CASNumber = value;
    else if (label == u"Atommasse")
        d.AtomicMass = value;
    else if (label == u"Atomradius (berechnet)")
        d.AtomicRadius = value;
    else if (label == u"Aggregatzustand")
        d.Phase = value;
    else if (label == u"Schmelzpunkt")
        d.MeltingPoint = value;
    else if (label == u"Siedepunkt")
        d.BoilingPoint = value;
}

void plainParseInfobox(QString text, TChemicalElementData& data)
{
    const qsizetype start = text.indexOf(kStart);
    text.remove(0, start < 0 ? 13 : start + kStart.size());
    const qsizetype end = text.indexOf(kEnd);
    if (end < 0)
        return;
    text.truncate(end);
    QString label, value;
    while (plainNextRow(text, label, value))
        plainApplyRow(label, value, data);
}

QString plainPageText(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const QString text = decodeWindows1252(zero < 0 ? bytes : bytes.left(zero));
    QString page;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (i < text.size() || i > lineStart)
            page += text.mid(lineStart, i - lineStart) + QStringLiteral("\r\n");
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    return page;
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
    const QString page = TWikipediaElement::PageText(bytes);
    FUZZ_CHECK(page == plainPageText(bytes));

    // The raw text as well, so that line ends and zero characters the page
    // reader would have changed reach the parser too.
    const QString raw = QString::fromLatin1(bytes);
    for (const QString& text : {page, raw}) {
        FUZZ_CHECK(TWikipediaElement::StripTags(text) == plainStripTags(text));
        TChemicalElementData parsed, expected;
        TWikipediaElement::ParseInfobox(text, parsed);
        plainParseInfobox(text, expected);
        const auto got = parsed.fields();
        const auto want = expected.fields();
        for (std::size_t i = 0; i < got.size(); ++i)
            FUZZ_CHECK(*got[i] == *want[i]);
    }
    return 0;
}
