#pragma once

#include "core/table/TableColoring.h"

#include <QElapsedTimer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

// The choice of the table's colouring, above the transition metals where the
// colour key stands: "Färbung:" with its choice box, and beside it the
// temperature of the state of matter (a slider and a spin box in kelvin, with
// the value in degrees Celsius) or the year of the discovery over time (a
// slider and a play button that runs from antiquity to today in about ten
// seconds).
class TColoringBar final : public QWidget {
    Q_OBJECT
public:
    explicit TColoringBar(QWidget* parent = nullptr);

    TTableColoring coloring() const { return m_coloring; }
    // Shows the colouring in the controls without emitting coloringChanged.
    void setColoring(const TTableColoring& coloring);
    // Lays the controls out in the width: the extra controls beside the
    // choice where they fit, below it otherwise.
    // @return the height the controls take.
    int arrange(int width);
    // @return the smallest width in which the choice can be shown.
    int minimumWidthNeeded() const;

    QComboBox* choice() const { return cobColorBy; }
    // The controls in their tab order, the hidden ones included.
    QList<QWidget*> tabOrder() const;
    bool playing() const;
    // Moves the playing on to the moment given, in milliseconds after its
    // start (the timer calls it with the time that passed).
    void playTo(qint64 elapsedMs);

    // How long the play button takes from antiquity to today.
    static constexpr int kPlayDurationMs = 10000;

signals:
    // The user changed the colouring.
    void coloringChanged(const TTableColoring& coloring);

private:
    void cobColorByChange(int index);
    void trbTemperatureChange(int kelvin);
    void edtTemperatureChange(int kelvin);
    void trbDiscoveryChange(int year);
    void btnPlayClick();
    void tmrPlayTimer();
    void showExtras();
    void updateTexts();
    void emitChange();
    void stopPlaying();

    TTableColoring m_coloring;
    bool m_updating = false;
    bool m_arranged = false;
    QLabel* lblColorBy;
    QComboBox* cobColorBy;
    QSlider* trbTemperature;
    QSpinBox* edtTemperature;
    QLabel* lblCelsius;
    QSlider* trbDiscovery;
    QLabel* lblDiscoveryYear;
    QPushButton* btnPlay;
    QTimer* tmrPlay;
    QElapsedTimer m_playClock;
    int m_playFrom = kDiscoveryAntiquityYear;
};
