#include "table/TableWarmUp.h"

#include "data/Errors.h"
#include "platform/Fonts.h"
#include "platform/ImageCanvas.h"
#include "table/PeriodicTable.h"

namespace {
std::unique_ptr<ImageCanvas> drawTable(QSize size, const TTableWarmUp::Preparation& prepare)
{
    // The canvas's own picture stays one pixel small: only what it renders
    // for reuse is wanted, and the cell frames it renders blend with the
    // background colour it is filled with, as on a fresh canvas of any size.
    auto canvas = std::make_unique<ImageCanvas>();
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
    m_drawn = std::async(std::launch::async, drawTable, size, std::move(prepare));
}

TTableWarmUp::~TTableWarmUp()
{
    if (m_drawn.valid())
        m_drawn.wait();
}

void TTableWarmUp::HandOver(ImageCanvas& canvas)
{
    if (!m_drawn.valid())
        return;
    if (const std::unique_ptr<ImageCanvas> drawn = m_drawn.get())
        canvas.adoptRendered(*drawn);
}
