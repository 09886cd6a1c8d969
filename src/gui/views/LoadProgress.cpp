#include "gui/views/LoadProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

namespace {
constexpr qint64 kFrameMs = 16;
}

TfrmLoadProgress::TfrmLoadProgress()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmLoadProgress"));
    setWindowTitle(QStringLiteral("Lade Daten..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(319, 63);
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->move(8, 8);
    lblCaption->resize(303, 16);
    prbProgress = new QProgressBar(this);
    prbProgress->setObjectName(QStringLiteral("prbProgress"));
    prbProgress->setGeometry(8, 32, 303, 17);
    prbProgress->setTextVisible(false);
    prbProgress->setAccessibleName(QStringLiteral("Lade Daten"));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmLoadProgress::start(int maximum)
{
    prbProgress->setMaximum(maximum);
    show();
}

void TfrmLoadProgress::step(const QString& caption, int position)
{
    // The elements come from memory far faster than the screen can show
    // frames, and the progress bar repaints itself at once on every change,
    // waiting for the window system each time. Once the window is on the
    // screen, it is brought up to date at most once per frame.
    if (m_onScreen && m_frameClock.elapsed() < kFrameMs)
        return;
    lblCaption->setText(caption);
    if (m_onScreen) {
        prbProgress->setValue(position);
    } else {
        // A window not yet on the screen draws nothing that anyone sees: the
        // bar is drawn with the rest of the window once it is shown there.
        prbProgress->setUpdatesEnabled(false);
        prbProgress->setValue(position);
        prbProgress->setUpdatesEnabled(true);
    }
    QCoreApplication::processEvents();
    if (!m_onScreen && windowHandle() && windowHandle()->isExposed())
        m_onScreen = true;
    m_frameClock.start();
}

LoadProgressFactory TfrmLoadProgress::factory()
{
    return [] {
        // Closing the window frees it, so the sink's owner only closes it.
        struct ClosingSink final : LoadProgressSink {
            QPointer<TfrmLoadProgress> window = new TfrmLoadProgress;
            ~ClosingSink() override
            {
                if (window)
                    window->close();
            }
            void start(int maximum) override
            {
                if (window)
                    window->start(maximum);
            }
            void step(const QString& caption, int position) override
            {
                if (window)
                    window->step(caption, position);
            }
        };
        return std::unique_ptr<LoadProgressSink>(new ClosingSink);
    };
}
