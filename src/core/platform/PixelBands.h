#pragma once

#include <QtGlobal>

#include <functional>

// Runs work over the rows [0, rows) of a picture, split into bands on a few
// threads where the bytes those rows hold make that worth it: filling or
// copying the picture of a window that fills a large screen, some 30 MB,
// goes through memory several times as fast on four cores as on one, and
// faster still on eight.
// work(begin, end) is called once for each band, at most one on this
// thread, and all have returned when this returns.
void forEachBandOfRows(qsizetype rows, qsizetype bytes, const std::function<void(qsizetype, qsizetype)>& work);
