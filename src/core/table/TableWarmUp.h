#pragma once

#include "core/platform/ImageCanvas.h"

#include <QSize>

#include <functional>
#include <future>
#include <optional>
#include <thread>

class TPerodicTable;

// Draws a table like the window's first one on a thread of its own, while the
// window is still being built. Loading the fonts, laying out the texts and
// rendering them and the cell frames take longer than anything else before
// the table shows; the window's canvas then takes over what was rendered, and
// its first drawing mostly copies pictures. What it does not find there, it
// renders itself, so the outcome never depends on this. The thread hands over
// pictures and measured widths only; its table, canvas, fonts and painters
// live and die on it, and a failure there only leaves nothing to hand over.
class TTableWarmUp {
public:
    // Sets up the table the way the window sets up its own; runs on the other thread.
    using Preparation = std::function<void(TPerodicTable&)>;

    TTableWarmUp(QSize size, Preparation prepare);
    // Waits for the thread to end.
    ~TTableWarmUp();
    TTableWarmUp(const TTableWarmUp&) = delete;
    TTableWarmUp& operator=(const TTableWarmUp&) = delete;

    // Waits for the drawing and gives the canvas what it rendered; does
    // nothing the second time. The thread may still be ending then.
    void HandOver(ImageCanvas& canvas);

private:
    std::future<std::optional<ImageCanvas::Rendered>> m_drawn;
    std::thread m_thread;
};
