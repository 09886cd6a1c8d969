#include "core/platform/PixelBands.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// Below this a thread costs more than it saves.
constexpr qsizetype kSharedBytes = 4 * 1024 * 1024;
constexpr int kMostThreads = 8;
}

void forEachBandOfRows(qsizetype rows, qsizetype bytes, const std::function<void(qsizetype, qsizetype)>& work)
{
    if (rows <= 0)
        return;
    // As many as the cores the process may run on, not the machine's.
    const qsizetype threads = bytes >= kSharedBytes
        ? std::min<qsizetype>(rows, std::clamp(QThread::idealThreadCount(), 1, kMostThreads))
        : 1;
    const qsizetype share = (rows + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (qsizetype begin = share; begin < rows; begin += share)
        helpers.emplace_back(work, begin, std::min(rows, begin + share));
    work(0, std::min(rows, share));
    for (std::thread& helper : helpers)
        helper.join();
}
