#include "core/platform/PixelBands.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace {
// Below this a thread costs more than it saves; each thread takes at least this many.
constexpr qsizetype kSharedBytes = 4 * 1024 * 1024;
constexpr int kMostThreads = 8;
}

void forEachBandOfRows(qsizetype rows, qsizetype bytes, const std::function<void(qsizetype, qsizetype)>& work)
{
    if (rows <= 0)
        return;
    // One for each share of the bytes, as far as the cores the process may
    // run on allow, not the machine's: each thread started costs some time.
    const qsizetype threads = std::min<qsizetype>(
        {rows, std::max<qsizetype>(1, bytes / kSharedBytes), std::clamp(QThread::idealThreadCount(), 1, kMostThreads)});
    const qsizetype share = (rows + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (qsizetype begin = share; begin < rows; begin += share)
        helpers.emplace_back(work, begin, std::min(rows, begin + share));
    work(0, std::min(rows, share));
    for (std::thread& helper : helpers)
        helper.join();
}
