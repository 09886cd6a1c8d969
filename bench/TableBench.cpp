// Run from a Release build: build/bin/bench_table
#include "core/data/ChemicalElement.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/Resources.h"
#include "core/table/PeriodicTable.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QSize>

#include <benchmark/benchmark.h>

namespace {

void LoadAllElements(benchmark::State& state)
{
    for (auto _ : state) {
        TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(LoadAllElements)->Unit(benchmark::kMicrosecond);

// A size change loses the persistent image, so every cell and caption is drawn.
void DrawAfterSizeChange(benchmark::State& state)
{
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetSize(926, 544);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        const int width = wide ? 926 : 925;
        canvas.reset(width, 544, clBtnFace);
        table.SetSize(width, 544);
        table.Draw();
        canvas.flush();
    }
}
BENCHMARK(DrawAfterSizeChange)->Unit(benchmark::kMicrosecond);

// The window's table area grown from its standard size to fill a screen of
// 3840 x 2160 (timed) and back (not timed), or shrunk to 800 x 500 and back.
void DrawAfterResize(benchmark::State& state)
{
    const QSize standard(926, 544);
    const QSize size(int(state.range(0)), int(state.range(1)));
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    const auto draw = [&](QSize at) {
        canvas.reset(at.width(), at.height(), clBtnFace);
        table.SetSize(at.width(), at.height());
        table.Draw();
        canvas.flush();
    };
    for (auto _ : state) {
        state.PauseTiming();
        draw(standard);
        state.ResumeTiming();
        draw(size);
    }
}
BENCHMARK(DrawAfterResize)->Args({3840, 2135})->Args({792, 474})->Unit(benchmark::kMicrosecond);

// The same with every detail ticked: thirteen texts a cell to fit.
void DrawAfterSizeChangeAllDetails(benchmark::State& state)
{
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    TCellStyle style;
    style.Details = kAllCellDetails;
    table.SetCellStyle(style);
    table.SetSize(926, 544);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        const int width = wide ? 926 : 925;
        canvas.reset(width, 544, clBtnFace);
        table.SetSize(width, 544);
        table.Draw();
        canvas.flush();
    }
}
BENCHMARK(DrawAfterSizeChangeAllDetails)->Unit(benchmark::kMicrosecond);

// What a pointer move between two cells costs: two highlight switches and a
// table paint that finds nothing else to do.
void DrawAfterHighlightChange(benchmark::State& state)
{
    ImageCanvas canvas;
    canvas.reset(926, 544, clBtnFace);
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetSize(926, 544);
    table.Draw();
    int n = 26;
    for (auto _ : state) {
        table.SetHighlighted(n, false);
        n = n == 26 ? 27 : 26;
        table.SetHighlighted(n, true);
        table.Draw();
        canvas.flush();
    }
}
BENCHMARK(DrawAfterHighlightChange)->Unit(benchmark::kMicrosecond);

// Types one search text and the other in turn on a drawn table of the size,
// painting what changed after each.
void typeSearches(benchmark::State& state, QSize size, const QString& first, const QString& second)
{
    ImageCanvas canvas;
    canvas.reset(size.width(), size.height(), clBtnFace);
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetSize(size.width(), size.height());
    table.Draw();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        table.ApplySearch(narrow ? first : second);
        canvas.flush();
    }
}

// A search keystroke: match all elements, then paint what changed.
void SearchKeystroke(benchmark::State& state)
{
    typeSearches(state, QSize(926, 544), QStringLiteral("eis"), QStringLiteral("ei"));
}
BENCHMARK(SearchKeystroke)->Unit(benchmark::kMicrosecond);

// The keystroke that shows or hides nearly every cell, on a screen of 3840 x 2160.
void SearchKeystrokeAllCells(benchmark::State& state)
{
    typeSearches(state, QSize(3840, 2135), QStringLiteral("ei"), QString());
}
BENCHMARK(SearchKeystrokeAllCells)->Unit(benchmark::kMicrosecond);

// The table at the window's standard size with its key, as the window shows it.
void prepareColoredTable(ImageCanvas& canvas, TPerodicTable& table)
{
    canvas.reset(926, 544, clBtnFace);
    table.SetSize(926, 544);
    table.SetLegend(true, DefaultCategoryColors());
    table.SetLegendReserve(TPerodicTable::kLegendChoiceReserve);
    table.Draw();
}

// Choosing another colouring in the box: every cell and the key change.
void SwitchColoring(benchmark::State& state)
{
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    prepareColoredTable(canvas, table);
    const TColorBy other = TColorBy(state.range(0));
    bool byOther = false;
    for (auto _ : state) {
        byOther = !byOther;
        table.SetColoring({byOther ? other : TColorBy::Category, kStateTemperatureDefault, 2000});
        table.Draw();
        canvas.flush();
    }
}
BENCHMARK(SwitchColoring)
    ->Arg(int(TColorBy::Electronegativity))
    ->Arg(int(TColorBy::Density))
    ->Arg(int(TColorBy::State))
    ->Arg(int(TColorBy::Discovery))
    ->Unit(benchmark::kMicrosecond);

// One step of the temperature slider (10 K) across its whole range, or of
// the year slider across the centuries of discovery.
void MoveColoringSlider(benchmark::State& state)
{
    ImageCanvas canvas;
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    prepareColoredTable(canvas, table);
    const bool temperature = state.range(0) == int(TColorBy::State);
    TTableColoring coloring{TColorBy(state.range(0)), 0, kDiscoveryAntiquityYear};
    for (auto _ : state) {
        if (temperature)
            coloring.StateTemperature = (coloring.StateTemperature + 10) % (kStateTemperatureMax + 1);
        else
            coloring.DiscoveredUntil = coloring.DiscoveredUntil >= 2026 ? kDiscoveryAntiquityYear
                                                                        : coloring.DiscoveredUntil + 1;
        table.SetColoring(coloring);
        table.Draw();
        canvas.flush();
    }
}
BENCHMARK(MoveColoringSlider)->Arg(int(TColorBy::State))->Arg(int(TColorBy::Discovery))->Unit(benchmark::kMicrosecond);

void MatchAllElements(benchmark::State& state)
{
    TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
    const QString text = QStringLiteral("metall");
    for (auto _ : state) {
        int matches = 0;
        for (int n = 1; n <= table.Count(); ++n)
            matches += table.GetElement(n)->MatchesSearch(text);
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(MatchAllElements)->Unit(benchmark::kMicrosecond);

void HitTestGrid(benchmark::State& state)
{
    TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
    table.SetSize(926, 544);
    for (auto _ : state) {
        int hits = 0;
        for (int y = 1; y < 544; y += 7)
            for (int x = 1; x < 926; x += 7)
                hits += table.ElementAt(x, y) != 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * (926 / 7 + 1) * (544 / 7 + 1));
}
BENCHMARK(HitTestGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerApplicationFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
