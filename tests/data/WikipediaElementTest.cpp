#include "core/data/ChemicalElementData.h"
#include "core/data/Errors.h"
#include "core/data/WikipediaElement.h"
#include "core/platform/AppPaths.h"
#include "core/platform/CodePage.h"
#include "core/platform/Resources.h"
#include "core/table/ElementGraphics.h"
#include "core/table/PeriodicTable.h"
#include "support/ScopedSeam.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using FieldValues = std::map<std::string, QString>;

const QString kEndMarker = QStringLiteral(
    "Wenn nicht anders vermerkt, gelten die angegebenen Daten bei "
    "<a href=\"/wiki/Standardbedingungen\" title=\"Standardbedingungen\">Standardbedingungen</a>.");

QString wikipediaFixtures()
{
    return fixturesDir() + QStringLiteral("/wikipedia");
}

// Every field by its name, so that a test states the fields it expects and
// all others must be empty.
FieldValues fieldsOf(const TChemicalElementData& data)
{
    FieldValues values;
    const auto fields = data.fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[TChemicalElementData::fieldNames()[i]] = *fields[i];
    return values;
}

FieldValues withOnly(const FieldValues& set)
{
    FieldValues values = fieldsOf(TChemicalElementData());
    for (const auto& [name, value] : set) {
        EXPECT_TRUE(values.count(name)) << name;
        values[name] = value;
    }
    return values;
}

TChemicalElementData parsed(const QString& pageText)
{
    TChemicalElementData data;
    TWikipediaElement::ParseInfobox(pageText, data);
    return data;
}

QByteArray windows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int byte = windows1252Byte(c);
        EXPECT_GE(byte, 0) << "not in Windows-1252: U+" << std::hex << int(c.unicode());
        bytes += char(byte);
    }
    return bytes;
}

QByteArray builtInStream()
{
    const auto bytes = findResource(kResourceTypeRcData, kElementDataResource);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? QByteArray(bytes->constData(), bytes->size()) : QByteArray();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A saved article page as the import finds it: Unix line ends, links,
// heading rows between the sections, Windows-1252 bytes.
QByteArray articlePage(const TChemicalElementData& d)
{
    const auto row = [](const QString& label, const QString& value) {
        return QStringLiteral("<tr>\n<td>%1</td>\n<td style=\"text-align:left\">%2</td>\n</tr>\n").arg(label, value);
    };
    const auto link = [](const QString& text) {
        return text.isEmpty() ? text : QStringLiteral("<a href=\"/wiki/%1\" title=\"%1\">%1</a>").arg(text);
    };
    QString page = QStringLiteral("<html>\n<head><title>%1 - Wikipedia</title></head>\n<body>\n"
                                  "<table class=\"prettytable float-right\">\n"
                                  "<tr><th colspan=\"2\">Allgemein</th></tr>\n")
                       .arg(d.Name);
    page += row(QStringLiteral("Name, Symbol, Ordnungszahl"), d.Name + ", " + d.Symbol + ", " + d.AtomicNumber);
    page += row(QStringLiteral("<a href=\"/wiki/Serie\">Serie</a>"), link(d.Category));
    page += row(QStringLiteral("Gruppe, Periode, Block"), link(d.Group) + ", " + d.Period + ", " + d.Block);
    page += row(QStringLiteral("Aussehen"), d.Appearance);
    page += row(QStringLiteral("CAS-Nummer"), d.CASNumber);
    page += QStringLiteral("<tr><th colspan=\"2\">Atomar</th></tr>\n");
    page += row(QStringLiteral("Atommasse"), d.AtomicMass);
    page += row(QStringLiteral("Atomradius (berechnet)"), d.AtomicRadius);
    page += row(QStringLiteral("Elektronenkonfiguration"), d.ElectronConfiguration);
    page += QStringLiteral("<tr><th colspan=\"2\">Physikalisch</th></tr>\n");
    page += row(QStringLiteral("Aggregatzustand"), d.Phase);
    page += row(QStringLiteral("Schmelzpunkt"), d.MeltingPoint);
    page += row(QStringLiteral("Siedepunkt"), d.BoilingPoint);
    page += QStringLiteral("</table>\n<p>") + kEndMarker + QStringLiteral("</p>\n</body>\n</html>\n");
    page.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return windows1252(page);
}

// Writes the pages of the first `count` elements of the built-in data.
void writeArticlePages(const QString& folder, int count = kElementCount)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const TPerodicTable builtIn(nullptr, clBtnFace, loBuiltIn);
    for (int n = 1; n <= count; ++n) {
        QFile file(TWikipediaElement::PagePath(ArticleTitle(n), folder));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
        file.write(articlePage(builtIn.GetElement(n)->Data()));
    }
}

struct ProgressLog {
    int maximum = -1;
    QStringList captions;
    QList<int> positions;
};

LoadProgressFactory recordingProgress(ProgressLog& log)
{
    class Sink final : public LoadProgressSink {
    public:
        explicit Sink(ProgressLog& log) : m_log(log) {}
        void start(int maximum) override { m_log.maximum = maximum; }
        void step(const QString& caption, int position) override
        {
            m_log.captions << caption;
            m_log.positions << position;
        }

    private:
        ProgressLog& m_log;
    };
    return [&log] { return std::make_unique<Sink>(log); };
}

// ---------------------------------------------------------------------------
// Reading the page file

struct PageTextCase {
    const char* name;
    QByteArray bytes;
    QString text;
};

void PrintTo(const PageTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class PageTextCases : public testing::TestWithParam<PageTextCase> {};

TEST_P(PageTextCases, EndsEveryLineWithCrLf)
{
    EXPECT_EQ(TWikipediaElement::PageText(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, PageTextCases,
    testing::Values(
        PageTextCase{"Empty", "", ""},
        PageTextCase{"LastLineWithoutEnd", "abc", "abc\r\n"},
        PageTextCase{"CrLfKept", "a\r\nb\r\n", "a\r\nb\r\n"},
        PageTextCase{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
        PageTextCase{"LoneCr", "a\rb", "a\r\nb\r\n"},
        PageTextCase{"LfCrIsTwoLineEnds", "a\n\rb", "a\r\n\r\nb\r\n"},
        PageTextCase{"CrCrLfIsTwoLineEnds", "a\r\r\nb", "a\r\n\r\nb\r\n"},
        PageTextCase{"OnlyALineEnd", "\n", "\r\n"},
        PageTextCase{"ZeroByteEndsTheText", QByteArray("ab\0cd\r\nef", 9), "ab\r\n"},
        PageTextCase{"ZeroByteFirst", QByteArray("\0abc", 4), ""},
        PageTextCase{"Windows1252Bytes", "\xe4\xb0\x80\xb1\xa0", QStringLiteral("ä°€±\u00a0\r\n")}),
    [](const testing::TestParamInfo<PageTextCase>& info) { return std::string(info.param.name); });

TEST(WikipediaPage, PagePathIsTitleDotTxtInTheFolder)
{
    EXPECT_EQ(TWikipediaElement::PagePath(QStringLiteral("Titan_(Element)"), QStringLiteral("/pages")),
              QStringLiteral("/pages/Titan_(Element).txt"));
    const ScopedExecutableDir exeDir(QStringLiteral("/opt/tabulon"));
    EXPECT_EQ(TWikipediaElement::PagePath(QStringLiteral("Molybdän")), QStringLiteral("/opt/tabulon/Data/Molybdän.txt"));
}

TEST(WikipediaPage, TitanIsReadFromTheDataFolderBesideTheExecutable)
{
    const ScopedExecutableDir exeDir(wikipediaFixtures());
    const TWikipediaElement titan(ArticleTitle(22), false, false);
    EXPECT_EQ(fieldsOf(titan.Data()), withOnly({{"Name", "Titan"},
                                                {"Symbol", "Ti"},
                                                {"AtomicNumber", "22"},
                                                {"Category", QStringLiteral("Übergangsmetalle")},
                                                {"Group", "4"},
                                                {"Period", "4"},
                                                {"Block", "d"}}));
    EXPECT_EQ(titan.Graphics(), nullptr);
    EXPECT_EQ(titan.Thumbnail(), nullptr);
}

TEST(WikipediaPage, MissingPageIsAFileOpenErrorNamingTheFile)
{
    const QString expected = QDir(wikipediaFixtures()).filePath(QStringLiteral("Gibt es nicht.txt"));
    try {
        TWikipediaElement(QStringLiteral("Gibt es nicht"), false, false, wikipediaFixtures());
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_TRUE(error.message().contains(expected)) << error.message().toStdString();
    }
}

TEST(WikipediaPage, DownloadIsRefusedBeforeAnyPageIsRead)
{
    const QString refusal = QStringLiteral(
        "Indy wurde nicht mit einkompiliert, der direkte Download von Wikipedia steht nicht zur Verfügung!");
    for (const QString& title : {QStringLiteral("helium-split"), QStringLiteral("Gibt es nicht")}) {
        try {
            TWikipediaElement(title, true, false, wikipediaFixtures());
            FAIL() << "no error";
        } catch (const EFOpenError&) {
            FAIL() << "the page was looked for";
        } catch (const ETabulonError& error) {
            EXPECT_EQ(error.message(), refusal);
        }
    }
}

TEST(WikipediaPage, ImportSwitchChangesNothing)
{
    const TWikipediaElement plain(QStringLiteral("helium-split"), false, false, wikipediaFixtures());
    const TWikipediaElement switched(QStringLiteral("helium-split"), false, true, wikipediaFixtures());
    EXPECT_EQ(fieldsOf(plain.Data()), fieldsOf(switched.Data()));
}

// ---------------------------------------------------------------------------
// One saved page per behaviour

struct FixtureCase {
    const char* page;
    FieldValues fields;  // all others stay empty
};

void PrintTo(const FixtureCase& c, std::ostream* os)
{
    *os << c.page;
}

class FixturePages : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixturePages, GiveTheirFields)
{
    const TWikipediaElement element(QString::fromLatin1(GetParam().page), false, false, wikipediaFixtures());
    EXPECT_EQ(fieldsOf(element.Data()), withOnly(GetParam().fields));
}

INSTANTIATE_TEST_SUITE_P(
    Wikipedia, FixturePages,
    testing::Values(
        // The blank before the second comma stays with the symbol.
        FixtureCase{"helium-split",
                    {{"Name", "Helium"},
                     {"Symbol", "He "},
                     {"AtomicNumber", "2"},
                     {"Category", "Edelgase"},
                     {"Group", "18"},
                     {"Period", "1"},
                     {"Block", "s"},
                     {"MeltingPoint", QStringLiteral("0,95 K (-272,2 °C)")}}},
        FixtureCase{"no-comma", {{"AtomicNumber", "118"}, {"Block", "18"}}},
        FixtureCase{"one-comma", {{"Name", "Wasserstoff"}, {"AtomicNumber", "1"}, {"Group", "1"}, {"Block", "s"}}},
        FixtureCase{"serie-trailing-blank", {{"Name", "Neon"}, {"Symbol", "Ne"}, {"AtomicNumber", "10"}}},
        FixtureCase{"serie-lower-case", {{"Name", "Neon"}, {"Symbol", "Ne"}, {"AtomicNumber", "10"}}},
        FixtureCase{"link-and-references",
                    {{"Category", "Alkalimetalle"},
                     {"AtomicRadius", QStringLiteral("186&#160;±&#160;2 pm")},
                     {"AtomicMass", "251,0796 u"}}},
        FixtureCase{"line-break-in-cell",
                    {{"Appearance", "schwarz (Graphit)\r\nfarblos (Diamant)"}, {"CASNumber", "7440-44-0"}}},
        FixtureCase{"no-start-marker", {{"Category", "Edelgase"}}},
        // Losing the "<" of the first cell pairs the remaining cells anew.
        FixtureCase{"no-start-marker-cut-tag", {{"AtomicMass", "4,0026 u"}}},
        FixtureCase{"no-end-marker", {}},
        FixtureCase{"last-label-without-value",
                    {{"Name", "Radon"}, {"Symbol", "Rn"}, {"AtomicNumber", "86"}, {"MeltingPoint", "202 K (-71 °C)"}}}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.page;
        std::erase(name, '-');
        return name;
    });

// ---------------------------------------------------------------------------
// The parser's steps on texts

struct StripCase {
    QString text;
    QString stripped;
};

TEST(WikipediaParser, StripTagsRemovesTagsAndNothingElse)
{
    const StripCase cases[] = {
        {"", ""},
        {"Serie", "Serie"},
        {"<b>Serie</b>", "Serie"},
        {"<a href=\"/wiki/Alkalimetalle\" title=\"Alkalimetalle\">Alkalimetalle</a>", "Alkalimetalle"},
        {" 186&#160;2 pm\r\n", " 186&#160;2 pm\r\n"},
        {"a > b", "a > b"},
        {"<<b>>", ">"},
        {"a<br/>b<br>c", "abc"},
        // A "<" that no ">" follows takes the rest of the text with it.
        {"Alkali<metalle", "Alkali"},
        {"x<b>y<", "xy"},
        {"<td<td<td", ""},
    };
    for (const StripCase& c : cases) {
        EXPECT_EQ(TWikipediaElement::StripTags(c.text), c.stripped) << c.text.toStdString();
        // The indexed form of the same text agrees from the start, which lies outside every tag.
        TInfoboxText text(c.text);
        EXPECT_EQ(text.StrippedText({0, c.text.size()}), c.stripped) << c.text.toStdString();
        EXPECT_EQ(text.StrippedLength({0, c.text.size()}), c.stripped.size());
    }
}

struct RowsCase {
    const char* name;
    QString text;
    QList<QPair<QString, QString>> rows;
};

QList<QPair<QString, QString>> rowsOf(const QString& infobox)
{
    TInfoboxText text(infobox);
    TInfoboxText::Cell label, value;
    QList<QPair<QString, QString>> rows;
    while (TWikipediaElement::NextRow(text, label, value))
        rows << qMakePair(text.StrippedText(label), text.StrippedText(value));
    return rows;
}

TEST(WikipediaParser, NextRowTakesCellsInPairs)
{
    const RowsCase cases[] = {
        {"PlainRow", "<tr><td>Serie</td><td>Edelgase</td></tr>", {{"Serie", "Edelgase"}}},
        {"Attributes", "<td class=\"a\">Serie</td>\r\n<td style=\"b\">Edelgase</td>", {{"Serie", "Edelgase"}}},
        {"HeadingsDoNotCount", "<th>Atomar</th><td>Atommasse</td><th>x</th><td>4 u</td>", {{"Atommasse", "4 u"}}},
        {"PairsCrossRows",
         "<tr><td>A</td></tr><tr><td>B</td><td>C</td></tr><tr><td>D</td></tr>",
         {{"A", "B"}, {"C", "D"}}},
        {"LoneLastLabel", "<td>A</td><td>B</td><td>C</td>", {{"A", "B"}}},
        {"NoCellEndGivesEmptyTexts", "<td>A<td>B", {{"", ""}}},
        // The value's text is not deleted: the next label may begin inside it.
        {"ValueRunsToTheFirstCellEnd", "<td>A</td><td>x<td>B</td><td>C</td>", {{"A", "xB"}, {"B", "C"}}},
        {"TagWithoutEnd", "<td<td<td", {{"", ""}}},
        {"NoCells", "Allgemein ohne Tabelle", {}},
        {"Empty", "", {}},
    };
    for (const RowsCase& c : cases)
        EXPECT_EQ(rowsOf(c.text), c.rows) << c.name;
}

struct SplitCase {
    const char* name;
    QString value;
    QString first, second, third;
};

TEST(WikipediaParser, ThreeFieldRowsSplitAtTheFirstTwoCommas)
{
    const SplitCase cases[] = {
        {"Plain", "Wasserstoff, H, 1", "Wasserstoff", "H", "1"},
        {"BlankBeforeSecondCommaStays", "Helium,  He , 2", "Helium", "He ", "2"},
        {"NoComma", "  118 ", "", "", "118"},
        {"OneComma", "Wasserstoff, 1", "Wasserstoff", "", "1"},
        {"ThirdCommaStaysInTheThird", "La, 6, f, x", "La", "6", "f, x"},
        {"FirstIsNotTrimmed", " Ce ,6,f", " Ce ", "6", "f"},
        {"ControlCharactersAreTrimmed", "\tH,\r\n He,\t2\r\n", "\tH", "He", "2"},
        {"NoBreakSpaceIsNotTrimmed", QStringLiteral("\u00a0X, \u00a0Y,\u00a0Z\u00a0 "), QStringLiteral("\u00a0X"),
         QStringLiteral("\u00a0Y"), QStringLiteral("\u00a0Z\u00a0")},
        {"Empty", "", "", "", ""},
        {"OnlyCommas", ", , ", "", "", ""},
    };
    for (const SplitCase& c : cases) {
        TChemicalElementData name;
        TWikipediaElement::ApplyRow(QStringLiteral("Name, Symbol, Ordnungszahl"), c.value, name);
        EXPECT_EQ(fieldsOf(name), withOnly({{"Name", c.first}, {"Symbol", c.second}, {"AtomicNumber", c.third}}))
            << c.name;
        TChemicalElementData group;
        TWikipediaElement::ApplyRow(QStringLiteral("Gruppe, Periode, Block"), c.value, group);
        EXPECT_EQ(fieldsOf(group), withOnly({{"Group", c.first}, {"Period", c.second}, {"Block", c.third}})) << c.name;
    }
}

TEST(WikipediaParser, EachLabelSetsItsFieldWithTheValueAsItIs)
{
    const std::pair<const char*, const char*> labels[] = {
        {"Serie", "Category"},
        {"Aussehen", "Appearance"},
        {"Elektronenkonfiguration", "ElectronConfiguration"},
        {"CAS-Nummer", "CASNumber"},
        {"Atommasse", "AtomicMass"},
        {"Atomradius (berechnet)", "AtomicRadius"},
        {"Aggregatzustand", "Phase"},
        {"Schmelzpunkt", "MeltingPoint"},
        {"Siedepunkt", "BoilingPoint"},
    };
    const QString value = QStringLiteral(" a, b\r\n");
    for (const auto& [label, field] : labels) {
        TChemicalElementData data;
        TWikipediaElement::ApplyRow(QString::fromLatin1(label), value, data);
        EXPECT_EQ(fieldsOf(data), withOnly({{field, value}})) << label;
    }
}

TEST(WikipediaParser, OtherLabelsAreIgnored)
{
    for (const char* label : {"Serie ", "serie", "SERIE", " Serie", "Name", "", "Atomradius", "Dichte"}) {
        TChemicalElementData data;
        TWikipediaElement::ApplyRow(QString::fromLatin1(label), QStringLiteral("x, y, z"), data);
        EXPECT_EQ(fieldsOf(data), withOnly({})) << label;
        EXPECT_FALSE(TWikipediaElement::IsKnownLabel(QString::fromLatin1(label)));
    }
}

TEST(WikipediaParser, LaterRowOverwritesAnEarlierOne)
{
    const TChemicalElementData data = parsed(QStringLiteral("Allgemein</th><td>Serie</td><td>Metalle</td>"
                                                            "<td>Serie</td><td>Halbmetalle</td>")
                                             + kEndMarker);
    EXPECT_EQ(data.Category, QStringLiteral("Halbmetalle"));
}

TEST(WikipediaParser, InfoboxLiesBetweenTheMarkers)
{
    const QString row = QStringLiteral("<td>Serie</td><td>Edelgase</td>");
    // Rows before the start marker and after the end marker do not count.
    EXPECT_EQ(fieldsOf(parsed(QStringLiteral("<td>Atommasse</td><td>1 u</td>Allgemein</th>") + row + kEndMarker
                              + QStringLiteral("<td>Siedepunkt</td><td>4 K</td>"))),
              withOnly({{"Category", "Edelgase"}}));
    // An end marker only before the start marker is no end marker.
    EXPECT_EQ(fieldsOf(parsed(kEndMarker + QStringLiteral("Allgemein</th>") + row)), withOnly({}));
    // Short texts without the start marker lose all they have.
    EXPECT_EQ(fieldsOf(parsed(QStringLiteral("kurz"))), withOnly({}));
    EXPECT_EQ(fieldsOf(parsed(QString())), withOnly({}));
}

// ---------------------------------------------------------------------------
// Random and damaged pages

// The parser as the steps read, on a text that really is shortened each time.
// Slow, but plainly right.
namespace reference {
void deleteThrough(QString& text, QStringView marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at >= 0)
        text.remove(0, at + marker.size());
}

QString stripTags(QString text)
{
    for (qsizetype open; (open = text.indexOf(u'<')) >= 0;) {
        const qsizetype close = text.indexOf(u'>', open);
        if (close < 0) {
            text.truncate(open);
            break;
        }
        text.remove(open, close - open + 1);
    }
    return text;
}

QString textBeforeCellEnd(const QString& text)
{
    const qsizetype end = text.indexOf(u"</td>");
    return end < 0 ? QString() : stripTags(text.left(end));
}

bool nextRow(QString& text, QString& label, QString& value)
{
    if (!text.contains(u"<td"))
        return false;
    deleteThrough(text, u"<td");
    deleteThrough(text, u">");
    if (!text.contains(u"<td"))
        return false;
    label = textBeforeCellEnd(text);
    deleteThrough(text, u"<td");
    deleteThrough(text, u">");
    value = textBeforeCellEnd(text);
    return true;
}

TChemicalElementData parse(QString text)
{
    TChemicalElementData data;
    const qsizetype start = text.indexOf(u"Allgemein</th>");
    text.remove(0, start < 0 ? 13 : start + 14);
    const qsizetype end = text.indexOf(kEndMarker);
    if (end < 0)
        return data;
    text.truncate(end);
    QString label, value;
    while (nextRow(text, label, value))
        TWikipediaElement::ApplyRow(label, value, data);
    return data;
}
}  // namespace reference

// Cells, near-cells and stray pieces of markup, mostly between the two
// markers, so that many pages reach the fields and many break on the way.
QString randomPage(std::mt19937& random, int tokens)
{
    static const QString pieces[] = {
        "<td", ">", "</td>", "<", "<td>", "<td class=\"x\">", "</tr>", "<tr>", "<th>", "</th>", "<b>", "</b>",
        "Allgemein</th>", kEndMarker, "Serie", "Serie ", ",", ", ", " ", "\r\n", "\t", "&#160;",
        QStringLiteral("\u00a0"), "He", "2", "x", QStringLiteral("ä°"),
        "<td>Serie</td>", "<td><b>Serie</b></td>", "<td>Name, Symbol, Ordnungszahl</td>",
        "<td>Gruppe, Periode, Block</td>", "<td>Atommasse</td>", "<td>Aussehen</td>", "<td>Siedepunkt</td>",
        "<td>Helium,  He , 2</td>", "<td style=\"a\"><a href=\"/wiki/Edelgase\">Edelgase</a></td>",
        "<td>La, 6, f, x</td>", "<td>farblos\r\nGas</td>", "<td>4,0026 u</td>",
    };
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> anyChar(0, 255);
    QString page;
    if (random() % 4 != 0)
        page += QStringLiteral("<table><tr><th>Allgemein</th></tr>");
    for (int i = 0; i < tokens; ++i)
        page += (random() % 8 == 0) ? QString(QChar(anyChar(random))) : pieces[pick(random)];
    if (random() % 4 != 0)
        page += kEndMarker;
    return page;
}

TEST(WikipediaParserFuzz, RandomPagesParseAsTheStepsSay)
{
    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> length(0, 120);
    int roundsWithFields = 0;
    for (int round = 0; round < 1000; ++round) {
        const QString page = randomPage(random, length(random));
        const FieldValues fields = fieldsOf(parsed(page));
        ASSERT_EQ(fields, fieldsOf(reference::parse(page))) << "round " << round;
        roundsWithFields += fields != withOnly({});

        // Every cell's tag-free text is the slice the indexed text offers.
        TInfoboxText text(page);
        TInfoboxText::Cell label, value;
        qsizetype left = text.Remaining().size();
        while (TWikipediaElement::NextRow(text, label, value)) {
            ASSERT_LT(text.Remaining().size(), left) << "no progress in round " << round;
            left = text.Remaining().size();
            for (const TInfoboxText::Cell& cell : {label, value})
                ASSERT_EQ(text.StrippedText(cell), TWikipediaElement::StripTags(text.RawText(cell)));
        }
    }
    // Random pages that never reach a field would prove little.
    EXPECT_GT(roundsWithFields, 300);
}

TEST(WikipediaParserFuzz, TruncatedAndDamagedPagesParseAsTheStepsSay)
{
    const TPerodicTable builtIn(nullptr, clBtnFace, loBuiltIn);
    const QByteArray page = articlePage(builtIn.GetElement(6)->Data());
    std::mt19937 random(118);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (qsizetype cut = 0; cut <= page.size(); cut += 7) {
        const QString text = TWikipediaElement::PageText(page.first(cut));
        ASSERT_EQ(fieldsOf(parsed(text)), fieldsOf(reference::parse(text))) << "cut at " << cut;
    }
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = page;
        for (int i = 0; i < 4; ++i)
            damaged[std::uniform_int_distribution<qsizetype>(0, damaged.size() - 1)(random)] = char(anyByte(random));
        const QString text = TWikipediaElement::PageText(damaged);
        ASSERT_EQ(fieldsOf(parsed(text)), fieldsOf(reference::parse(text))) << "round " << round;
    }
}

// ---------------------------------------------------------------------------
// The table model's import

TEST(ImportArticlePages, PagesBecomeTheBuiltInDataAndTheSavedFileItsStream)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(exeDir.filePath(kArticlePageFolder)));
    const ScopedExecutableDir override(exeDir.path());
    ProgressLog log;

    const TPerodicTable table(nullptr, clBtnFace, loArticlePages | loSaveDataFile, recordingProgress(log));

    const TPerodicTable builtIn(nullptr, clBtnFace, loBuiltIn);
    ASSERT_EQ(table.Count(), kElementCount);
    for (int n = 1; n <= kElementCount; ++n) {
        const TChemicalElement& element = *table.GetElement(n);
        EXPECT_EQ(fieldsOf(element.Data()), fieldsOf(builtIn.GetElement(n)->Data())) << n;
        ASSERT_NE(element.Graphics(), nullptr);
        EXPECT_EQ(element.Graphics()->Color, element.Graphics()->GetCategoryColor(element.Data())) << n;
        EXPECT_EQ(element.Thumbnail(), nullptr) << n;
    }
    EXPECT_EQ(readFile(exeDir.filePath(kElementDataFileName)), builtInStream());

    EXPECT_EQ(log.maximum, kElementCount);
    ASSERT_EQ(log.captions.size(), kElementCount);
    for (int n = 1; n <= kElementCount; ++n) {
        EXPECT_EQ(log.captions[n - 1], ArticleTitle(n));
        EXPECT_EQ(log.positions[n - 1], n);
    }
    EXPECT_EQ(log.captions[21], QStringLiteral("Titan_(Element)"));
}

TEST(ImportArticlePages, MissingPageEndsTheImportNamingTheFile)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    const QString pages = exeDir.filePath(kArticlePageFolder);
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(pages, 21));
    const ScopedExecutableDir override(exeDir.path());
    ProgressLog log;
    try {
        TPerodicTable(nullptr, clBtnFace, loArticlePages | loSaveDataFile, recordingProgress(log));
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_TRUE(error.message().contains(QDir(pages).filePath(QStringLiteral("Titan_(Element).txt"))))
            << error.message().toStdString();
    }
    EXPECT_EQ(log.positions.size(), 22);
    EXPECT_FALSE(QFile::exists(exeDir.filePath(kElementDataFileName)));
}

TEST(ImportArticlePages, DownloadOptionFailsAtTheFirstElement)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(exeDir.filePath(kArticlePageFolder), 1));
    const ScopedExecutableDir override(exeDir.path());
    for (const std::uint8_t options : {loDownload, std::uint8_t(loDownload | loArticlePages)}) {
        ProgressLog log;
        try {
            TPerodicTable(nullptr, clBtnFace, options, recordingProgress(log));
            FAIL() << "no error";
        } catch (const EFOpenError&) {
            FAIL() << "a page was read";
        } catch (const ETabulonError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Indy wurde nicht mit einkompiliert, der direkte Download "
                                                      "von Wikipedia steht nicht zur Verfügung!"));
        }
        EXPECT_EQ(log.captions, QStringList{QStringLiteral("Wasserstoff")});
    }
}

TEST(ImportArticlePages, PagesWinOverTheDataFileAndTheSwitchIsHandedOnHarmlessly)
{
    QTemporaryDir exeDir;
    ASSERT_TRUE(exeDir.isValid());
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(exeDir.filePath(kArticlePageFolder)));
    const ScopedExecutableDir override(exeDir.path());
    // No "ElementData.data" exists: option 4 must not be looked at.
    const TPerodicTable table(nullptr, clBtnFace, loArticlePages | loDataFile | loImportSwitch);
    EXPECT_EQ(table.Count(), kElementCount);
    EXPECT_EQ(table.GetElement(42)->Data().Name, QStringLiteral("Molybdän"));
}

TEST(ImportArticlePages, PageFolderCanBeGiven)
{
    QTemporaryDir pages;
    ASSERT_TRUE(pages.isValid());
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(pages.path()));
    const TPerodicTable table(nullptr, clBtnFace, loArticlePages, {}, pages.path());
    EXPECT_EQ(table.GetElement(118)->Data().Symbol, QStringLiteral("Uuo"));
}

// ---------------------------------------------------------------------------
// tabulon-data import DIR OUT

struct ToolRun {
    int exitCode = -1;
    QByteArray out, err;
};

ToolRun runTool(const QStringList& args)
{
    QProcess process;
    process.start(binDir() + QStringLiteral("/tabulon-data"), args);
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

TEST(ImportCommand, WritesTheStreamThatDumpShows)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString pages = work.filePath(QStringLiteral("seiten"));
    ASSERT_NO_FATAL_FAILURE(writeArticlePages(pages));
    const QString out = work.filePath(QStringLiteral("ElementData.data"));

    const ToolRun import = runTool({QStringLiteral("import"), pages, out});
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    EXPECT_EQ(readFile(out), builtInStream());

    const ToolRun dumped = runTool({QStringLiteral("dump"), QStringLiteral("--file"), out});
    const ToolRun builtIn = runTool({QStringLiteral("dump")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.toStdString();
    EXPECT_EQ(dumped.out.count('\n'), kElementCount);
    EXPECT_EQ(dumped.out, builtIn.out);
}

TEST(ImportCommand, MissingPageExitsWithOneNamingTheFile)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString out = work.filePath(QStringLiteral("out.data"));
    const ToolRun run = runTool({QStringLiteral("import"), work.path(), out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(QString::fromLocal8Bit(run.err).contains(QDir(work.path()).filePath(QStringLiteral("Wasserstoff.txt"))))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

TEST(ImportCommand, WrongArgumentsShowTheUsage)
{
    const ToolRun run = runTool({QStringLiteral("import"), QStringLiteral("nur-ein-argument")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("import DIR OUT")) << run.err.toStdString();
}

}  // namespace
