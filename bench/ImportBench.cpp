// Parsing saved article pages: a large, well-formed infobox and the shapes of
// markup that would make a careless parser scan the page again for every cell.
#include "core/data/ChemicalElementData.h"
#include "core/data/WikipediaElement.h"

#include <benchmark/benchmark.h>

namespace {

// Every parse runs on pages of 256 KB to 4 MB, so that the fitted complexity
// shows whether the time grows with the page or faster.
constexpr qsizetype kPageSize = 1024 * 1024;
#define PAGE_SIZES RangeMultiplier(4)->Range(kPageSize / 4, 4 * kPageSize)->Complexity()->Unit(benchmark::kMillisecond)

const QString kStartMarker = QStringLiteral("<tr><th colspan=\"2\">Allgemein</th></tr>\n");
const QString kEndMarker = QStringLiteral(
    "Wenn nicht anders vermerkt, gelten die angegebenen Daten bei "
    "<a href=\"/wiki/Standardbedingungen\" title=\"Standardbedingungen\">Standardbedingungen</a>.");

// Repeats the piece between the two markers until the page has about `size` characters.
QString page(qsizetype size, const QString& piece, const QString& closing = {})
{
    QString text = kStartMarker;
    while (text.size() < size)
        text += piece;
    return text + closing + kEndMarker;
}

QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

void parse(benchmark::State& state, const QString& text)
{
    for (auto _ : state) {
        TChemicalElementData data;
        TWikipediaElement::ParseInfobox(text, data);
        benchmark::DoNotOptimize(data);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
    state.SetComplexityN(text.size());
}

void BM_ParseInfoboxRows(benchmark::State& state)
{
    parse(state, page(state.range(0), QStringLiteral(
                     "<tr>\n<td><a href=\"/wiki/Chemische_Serie\" title=\"Chemische Serie\">Serie</a></td>\n"
                     "<td style=\"text-align:left\"><a href=\"/wiki/Edelgase\" title=\"Edelgase\">Edelgase</a></td>\n"
                     "</tr>\n<tr>\n<td>Name, Symbol, Ordnungszahl</td>\n<td>Helium,  He , 2</td>\n</tr>\n"
                     "<tr>\n<td>Dichte</td>\n<td>0,1785&#160;kg/m<sup>3</sup></td>\n</tr>\n")));
}
BENCHMARK(BM_ParseInfoboxRows)->PAGE_SIZES;

// Cell openings without any ">": no cell ever ends.
void BM_ParseOnlyCellOpenings(benchmark::State& state)
{
    parse(state, page(state.range(0), QStringLiteral("<td")));
}
BENCHMARK(BM_ParseOnlyCellOpenings)->PAGE_SIZES;

// The page holds nothing but "<td", not even the markers.
void BM_ParseOnlyCellOpeningsWithoutMarkers(benchmark::State& state)
{
    parse(state, QString(state.range(0) / 3, QChar()).replace(QChar(), QStringLiteral("<td")));
}
BENCHMARK(BM_ParseOnlyCellOpeningsWithoutMarkers)->PAGE_SIZES;

// Cells that all end at one "</td>" far away: every label and value runs to
// the end of the page.
void BM_ParseCellsSharingOneEnd(benchmark::State& state)
{
    parse(state, page(state.range(0), QStringLiteral("<td>a"), QStringLiteral("</td>")));
}
BENCHMARK(BM_ParseCellsSharingOneEnd)->PAGE_SIZES;

// Tags that never close.
void BM_ParseOpenTags(benchmark::State& state)
{
    parse(state, page(state.range(0), QStringLiteral("<td>x</td><td><b")));
}
BENCHMARK(BM_ParseOpenTags)->PAGE_SIZES;

void BM_PageText(benchmark::State& state)
{
    const QByteArray bytes = latin1(page(kPageSize, QStringLiteral("<td>Aussehen</td>\n<td>farbloses\r\nGas\r</td>\n")));
    for (auto _ : state)
        benchmark::DoNotOptimize(TWikipediaElement::PageText(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PageText)->Unit(benchmark::kMillisecond);

void BM_StripTags(benchmark::State& state)
{
    const QString text = page(kPageSize, QStringLiteral("<a href=\"/wiki/Edelgase\" title=\"Edelgase\">Edelgase</a>, "));
    for (auto _ : state)
        benchmark::DoNotOptimize(TWikipediaElement::StripTags(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_StripTags)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
