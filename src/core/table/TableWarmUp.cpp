#include "core/table/TableWarmUp.h"

#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"

namespace {
// Runs on the other thread and hands over the values as soon as they are
// there: letting go of the fonts takes a while, and only the destructor
// waits for that.
void drawTable(QSize size, const TTableWarmUp::Preparation& prepare,
               std::promise<std::optional<ImageCanvas::Rendered>>& drawn)
{
    try {
        // The canvas's own picture stays one pixel small: only what it
        // renders for reuse is wanted, and the cell frames it renders blend
        // with the background colour it is filled with, as on a fresh canvas
        // of any size.
        ImageCanvas canvas;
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
    std::promise<std::optional<ImageCanvas::Rendered>> drawn;
    m_drawn = drawn.get_future();
    m_thread = std::thread([size, prepare = std::move(prepare), drawn = std::move(drawn)]() mutable {
        drawTable(size, prepare, drawn);
    });
}

TTableWarmUp::~TTableWarmUp()
{
    m_thread.join();
}

void TTableWarmUp::HandOver(ImageCanvas& canvas)
{
    if (!m_drawn.valid())
        return;
    if (std::optional<ImageCanvas::Rendered> drawn = m_drawn.get())
        canvas.adoptRendered(std::move(*drawn));
}
