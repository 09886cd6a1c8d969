#include "table/LoadProgress.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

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
    lblCaption->setText(caption);
    prbProgress->setValue(position);
    QCoreApplication::processEvents();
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
