#include "core/table/TableWarmUp.h"

#include "core/platform/Fonts.h"
#include "core/platform/Heap.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Runs on the other thread and hands over the values as soon as they are
// there: letting go of the fonts takes a while, and only the destructor
// waits for that. They are rendered at the screen's resolution, or the
// window could use none of them.
void drawTable(QSize size, qreal ratio, const TTableWarmUp::Preparation& prepare,
               std::promise<std::optional<ImageCanvas::Rendered>>& drawn)
{
    try {
        // The canvas's own picture stays one pixel small: only what it
        // renders for reuse is wanted, and the cell frames it renders blend
        // with the background colour it is filled with, as on a fresh canvas
        // of any size.
        ImageCanvas canvas;
        canvas.reset(1, 1, clBtnFace, ratio);
        TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
        if (prepare)
            prepare(table);
        table.SetSize(size.width(), size.height());
        table.Draw();
        drawn.set_value(canvas.takeRendered());
    } catch (...) {
        // Whatever went wrong, the window draws for itself, and its own
        // table reports an error of the data.
        try {
            drawn.set_value(std::nullopt);
        } catch (const std::future_error&) {
            // The values were handed over before the failure.
        }
    }
}
}

TTableWarmUp::TTableWarmUp(QSize size, Preparation prepare)
{
    // The application's fonts are registered on this thread, before the other one asks for them.
    windowFontFamily();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    std::promise<std::optional<ImageCanvas::Rendered>> drawn;
    m_drawn = drawn.get_future();
    m_thread = std::thread([size, ratio, prepare = std::move(prepare), drawn = std::move(drawn)]() mutable {
        drawTable(size, ratio, prepare, drawn);
    });
}

TTableWarmUp::~TTableWarmUp()
{
    m_thread.join();
    // The thread's table, fonts and caches were freed into its own heap.
    returnFreePagesToTheSystem();
}

void TTableWarmUp::HandOver(ImageCanvas& canvas)
{
    if (!m_drawn.valid())
        return;
    if (std::optional<ImageCanvas::Rendered> drawn = m_drawn.get())
        canvas.adoptRendered(std::move(*drawn));
}
