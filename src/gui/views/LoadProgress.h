#pragma once

#include "core/table/LoadProgressSink.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The small window that shows which element is being read while the table loads.
class TfrmLoadProgress final : public QWidget, public LoadProgressSink {
public:
    TfrmLoadProgress();

    void start(int maximum) override;
    void step(const QString& caption, int position) override;

    // @return a factory for the table model that shows this window while loading.
    static LoadProgressFactory factory();

    QLabel* lblCaption;
    QProgressBar* prbProgress;

private:
    bool m_onScreen = false;
    QElapsedTimer m_frameClock;
};
