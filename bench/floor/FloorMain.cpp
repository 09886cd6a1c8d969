// The floor for the start-up timing: the least a Qt Widgets program needs to
// show a window with a grid of 118 cells, four texts in each. With
// TABULON_TIMING=1 it prints when its first paint is done, on the clock the
// start-up script reads, and once it has been resized, when it has handled
// each resize, expose and update request, as the program does for the resize
// script.
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {
constexpr int kColumns = 19;
constexpr int kRows = 10;
constexpr int kCells = 118;

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

class Grid final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(240, 240, 240));
        p.setRenderHint(QPainter::Antialiasing);
        const double cw = width() / double(kColumns);
        const double ch = (height() - 25) / double(kRows);
        QFont small = font();
        small.setPointSize(7);
        for (int n = 1; n <= kCells; ++n) {
            const int column = 1 + (n - 1) % (kColumns - 1);
            const int row = 1 + (n - 1) / (kColumns - 1);
            const QRectF cell(column * cw + 2, 25 + (row - 0.5) * ch + 2, cw - 4, ch - 4);
            p.setPen(Qt::black);
            p.setBrush(QColor::fromHsv((n * 37) % 360, 90, 240));
            p.drawRoundedRect(cell, 5, 5);
            p.setFont(font());
            p.drawText(cell.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Xy"));
            p.drawText(cell.adjusted(4, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, QString::number(n));
            p.setFont(small);
            p.drawText(cell.adjusted(4, 16, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Element %1").arg(n));
            p.drawText(cell.adjusted(4, 28, -4, 0), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("%1,00 u").arg(n * 2));
        }
        if (!m_reported && qEnvironmentVariableIntValue("TABULON_TIMING") == 1) {
            m_reported = true;
            std::fprintf(stderr, "tabulon-timing first-paint-monotonic-ms %.3f\n", monotonicMs());
            std::fflush(stderr);
        }
    }

private:
    bool m_reported = false;
};

// Resizes and exposes reach the native window, update requests the widget.
class SyncReport final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        const bool native = watched->isWindowType();
        if (!(native && (type == QEvent::Resize || type == QEvent::Expose))
            && !(!native && type == QEvent::UpdateRequest))
            return false;
        if (type == QEvent::Resize)
            m_resized = true;
        if (!m_resized)
            return false;
        watched->event(event);
        std::fprintf(stderr, "tabulon-timing window-synced-monotonic-ms %.3f\n", monotonicMs());
        std::fflush(stderr);
        return true;
    }

private:
    bool m_resized = false;
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Grid grid;
    grid.setWindowTitle(QStringLiteral("Floor"));
    grid.resize(934, 570);
    grid.show();
    SyncReport syncReport;
    if (qEnvironmentVariableIntValue("TABULON_TIMING") == 1 && grid.windowHandle()) {
        grid.installEventFilter(&syncReport);
        grid.windowHandle()->installEventFilter(&syncReport);
    }
    return QApplication::exec();
}
