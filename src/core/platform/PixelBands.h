#pragma once

#include <QtGlobal>

#include <functional>

// Runs work over the rows [0, rows) of a picture, split into bands on a few
// threads where the bytes those rows hold make that worth it: filling or
// copying the picture of a window that fills a large screen, some 30 MB,
// goes through memory several times as fast on four cores as on one, and
// faster still on eight.
// work(begin, end) is called for bands that together cover every row once,
// on this thread and on helper threads kept waiting between calls; all have
// returned when this returns. A small picture is worked on this thread alone,
// in one call. The bands are handed out as the threads ask, so a helper that
// the system wakes late takes fewer, and this thread never waits for one to
// start.
void forEachBandOfRows(qsizetype rows, qsizetype bytes, const std::function<void(qsizetype, qsizetype)>& work);

// Wakes the helper threads ahead of a large picture's work that is still
// being gathered, so that they are awake when it comes; they stay awake a
// few milliseconds for it.
void wakeBandHelpers();

// At this many bytes a picture's work goes to more than one thread.
constexpr qsizetype kBytesForHelpers = 8 * 1024 * 1024;
