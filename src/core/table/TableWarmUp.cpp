#include "core/table/TableWarmUp.h"

#include "core/data/Errors.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::unique_ptr<ImageCanvas> drawTable(QSize size, qreal ratio, const TTableWarmUp::Preparation& prepare)
{
    // The canvas's own picture stays one pixel small: only what it renders
    // for reuse is wanted, and the cell frames it renders blend with the
    // background colour it is filled with, as on a fresh canvas of any size.
    auto canvas = std::make_unique<ImageCanvas>();
    // Rendered at the screen's resolution, or the window could use none of it.
    canvas->reset(1, 1, clBtnFace, ratio);
    try {
        TPerodicTable table(canvas.get(), clBtnFace, loBuiltIn);
        if (prepare)
            prepare(table);
        table.SetSize(size.width(), size.height());
        table.Draw();
    } catch (const ETabulonError&) {
        // The window's own table reports what went wrong.
        return nullptr;
    }
    canvas->flush();
    return canvas;
}
}

TTableWarmUp::TTableWarmUp(QSize size, Preparation prepare)
{
    // The application's fonts are registered on this thread, before the other one asks for them.
    windowFontFamily();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    std::promise<std::unique_ptr<ImageCanvas>> drawn;
    m_drawn = drawn.get_future();
    // The result is there before the thread has let go of its fonts, which
    // takes a while; only the destructor waits for that.
    m_thread = std::thread([size, ratio, prepare = std::move(prepare), drawn = std::move(drawn)]() mutable {
        try {
            drawn.set_value(drawTable(size, ratio, prepare));
        } catch (...) {
            drawn.set_exception(std::current_exception());
        }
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
    if (const std::unique_ptr<ImageCanvas> drawn = m_drawn.get())
        canvas.adoptRendered(*drawn);
}
