#include "gui/app/TimingProbe.h"

#include "gui/app/MainWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

TTimingProbe::TTimingProbe(TfrmMain& window, Reporter reporter)
    : QObject(&window), m_window(window), m_search(window.findChild<QLineEdit*>(QStringLiteral("edtSearch"))),
      m_report(reporter)
{
    window.installEventFilter(this);
    connect(&window, &TfrmMain::tablePainted, this, &TTimingProbe::TablePainted);
    if (m_search) {
        m_search->installEventFilter(this);
        connect(m_search, &QLineEdit::textChanged, this, [this] { m_searchChanged = true; });
    }
}

void TTimingProbe::TablePainted()
{
    if (!m_firstPaintReported && m_window.table()) {
        m_firstPaintReported = true;
        m_report("first-paint-monotonic-ms", double(timing::nowNs()) / 1e6);
    }
}

bool TTimingProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        m_keyPressNs = timing::nowNs();
        m_searchChanged = false;
    } else if (watched == &m_window && event->type() == QEvent::UpdateRequest && m_keyPressNs != 0
               && m_searchChanged) {
        // The window's pending repaints, the table's and the search box's, are
        // painted and put on the screen while it handles this event, so the
        // probe hands the event on itself and stops the clock afterwards.
        watched->event(event);
        m_report("search-repaint-ms", double(timing::nowNs() - m_keyPressNs) / 1e6);
        m_keyPressNs = 0;
        m_searchChanged = false;
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TResizeProbe::TResizeProbe(QWidget& window, Reporter reporter)
    : QObject(&window), m_window(window), m_report(reporter)
{
    window.installEventFilter(this);
    window.windowHandle()->installEventFilter(this);
}

bool TResizeProbe::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool native = watched == m_window.windowHandle();
    if (!(native && (type == QEvent::Resize || type == QEvent::Expose))
        && !(watched == &m_window && type == QEvent::UpdateRequest))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Resize)
        m_resized = true;
    if (!m_resized || m_delivering)
        return QObject::eventFilter(watched, event);
    // The widgets are painted and flushed while the window handles the
    // event, so the probe hands it on itself, through the other filters,
    // and reads the clock afterwards.
    m_delivering = true;
    QCoreApplication::sendEvent(watched, event);
    m_delivering = false;
    m_report("window-synced-monotonic-ms", double(timing::nowNs()) / 1e6);
    return true;
}
