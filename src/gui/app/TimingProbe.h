#pragma once

#include "core/platform/Timing.h"

#include <QObject>

#include <cstdint>

class QLineEdit;
class QWidget;
class TfrmMain;

// Watches the main window for the benchmark scripts, so that the window
// itself carries no timing: it reports the moment the table is first drawn
// ("first-paint-monotonic-ms") and, for every key press in the search box
// that changes the search, the time until the window's repaint that shows
// the result is done ("search-repaint-ms").
class TTimingProbe final : public QObject {
public:
    using Reporter = void (*)(const char* what, double value);

    // Installs itself on the window, which owns it from then on.
    explicit TTimingProbe(TfrmMain& window, Reporter reporter = &timing::report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TablePainted();

    TfrmMain& m_window;
    QLineEdit* m_search;
    Reporter m_report;
    bool m_firstPaintReported = false;
    std::int64_t m_keyPressNs = 0;
    bool m_searchChanged = false;
};

// Watches a top-level window for the resize benchmark: once the window has
// been resized, every time it has handled a resize or an expose (which its
// native window gets) or an update request (which the widget gets), each of
// which paints and puts on the screen what changed, it reports that moment
// ("window-synced-monotonic-ms"). The script takes the last one after its
// resize as the time the new size was on the screen.
class TResizeProbe final : public QObject {
public:
    using Reporter = void (*)(const char* what, double value);

    // Installs itself on the window and its native window, which must exist;
    // the window owns it from then on.
    explicit TResizeProbe(QWidget& window, Reporter reporter = &timing::report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
    Reporter m_report;
    bool m_resized = false;
    // While the probe hands an event on itself.
    bool m_delivering = false;
};
