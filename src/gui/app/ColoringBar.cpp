/*
 * Keeps one TTableColoring and shows it in a choice box, a temperature slider with its spin box,
 * and a year slider that a timer can move. A change in a control passes through its handler into
 * m_coloring and then through emitChange, which renews the texts and emits coloringChanged.
 * setColoring goes the other way, from the value to the controls, and m_updating mutes the
 * handlers meanwhile. Playing just moves the year slider, so a new year takes the same path as a
 * drag. arrange places the controls by hand, and showExtras repeats it once the owner has placed
 * the bar.
 */
#include "gui/app/ColoringBar.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kGap = 6;
// Beside the choice the slider is at most 110 pixels wide; if less than 60 is left it moves to a
// second row, where it may grow to 220.
constexpr int kSliderWidth = 110;
constexpr int kSmallestSliderWidth = 60;
// 25 steps a second, so about 250 for the full ten seconds.
constexpr int kPlayTickMs = 40;
constexpr int kTemperatureStep = 10;
constexpr int kYearStep = 10;
const QString kPlay = QStringLiteral("Abspielen");
const QString kStop = QStringLiteral("Anhalten");

int widthFor(const QWidget* w)
{
    return w->sizeHint().width();
}
}

TColoringBar::TColoringBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlColoring"));
    lblColorBy = new QLabel(QStringLiteral("Färbung:"), this);
    lblColorBy->setObjectName(QStringLiteral("lblColorBy"));
    // Room below the line for descenders drawn without hinting at a fractional scale.
    lblColorBy->setContentsMargins(0, 0, 0, 1);
    cobColorBy = new QComboBox(this);
    cobColorBy->setObjectName(QStringLiteral("cobColorBy"));
    for (int i = 0; i < kColorByCount; ++i)
        cobColorBy->addItem(colorByCaption(TColorBy(i)));
    // The choices never change, so the box's own measure of them, taken when
    // first asked and again after a change of font, stays right. Told to
    // follow its contents, the box would build its pop-up list at once, before
    // the window is first drawn.
    cobColorBy->setAccessibleName(QStringLiteral("Färbung"));
    lblColorBy->setBuddy(cobColorBy);
    cobColorBy->setToolTip(QStringLiteral("Färbung (Alt+F)"));
    // Alt+F reaches the choice from anywhere in the window.
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The owner hides the bar where it lacks room; the focus then stays where it is.
        if (cobColorBy->isVisible())
            cobColorBy->setFocus(Qt::ShortcutFocusReason);
    });

    trbTemperature = new QSlider(Qt::Horizontal, this);
    trbTemperature->setObjectName(QStringLiteral("trbTemperature"));
    trbTemperature->setRange(kStateTemperatureMin, kStateTemperatureMax);
    trbTemperature->setPageStep(100);
    trbTemperature->setSingleStep(kTemperatureStep);
    trbTemperature->setAccessibleName(QStringLiteral("Temperatur"));
    edtTemperature = new QSpinBox(this);
    edtTemperature->setObjectName(QStringLiteral("edtTemperature"));
    // The same range as the slider's, so a value handed from one to the other is not cut off.
    edtTemperature->setRange(kStateTemperatureMin, kStateTemperatureMax);
    edtTemperature->setSuffix(QStringLiteral(" K"));
    edtTemperature->setAccessibleName(QStringLiteral("Temperatur in Kelvin"));
    lblCelsius = new QLabel(this);
    lblCelsius->setObjectName(QStringLiteral("lblCelsius"));
    lblCelsius->setContentsMargins(0, 0, 0, 1);

    trbDiscovery = new QSlider(Qt::Horizontal, this);
    trbDiscovery->setObjectName(QStringLiteral("trbDiscovery"));
    trbDiscovery->setRange(kDiscoveryAntiquityYear, discoveryToday());
    trbDiscovery->setPageStep(50);
    trbDiscovery->setSingleStep(kYearStep);
    trbDiscovery->setAccessibleName(QStringLiteral("Entdeckt bis zum Jahr"));
    lblDiscoveryYear = new QLabel(this);
    lblDiscoveryYear->setObjectName(QStringLiteral("lblDiscoveryYear"));
    lblDiscoveryYear->setContentsMargins(0, 0, 0, 1);
    btnPlay = new QPushButton(kPlay, this);
    btnPlay->setObjectName(QStringLiteral("btnPlay"));
    btnPlay->setToolTip(QStringLiteral("Die Entdeckungen vom Altertum bis heute abspielen"));
    tmrPlay = new QTimer(this);
    tmrPlay->setObjectName(QStringLiteral("tmrPlay"));
    tmrPlay->setInterval(kPlayTickMs);

    // Connected only now: the first addItem already makes entry 0 current and emits
    // currentIndexChanged, and setRange can move a slider's value. Handlers running that early
    // would use control pointers that are not set yet.
    connect(cobColorBy, &QComboBox::currentIndexChanged, this, &TColoringBar::cobColorByChange);
    connect(trbTemperature, &QSlider::valueChanged, this, &TColoringBar::trbTemperatureChange);
    connect(edtTemperature, &QSpinBox::valueChanged, this, &TColoringBar::edtTemperatureChange);
    connect(trbDiscovery, &QSlider::valueChanged, this, &TColoringBar::trbDiscoveryChange);
    connect(btnPlay, &QPushButton::clicked, this, &TColoringBar::btnPlayClick);
    connect(tmrPlay, &QTimer::timeout, this, &TColoringBar::tmrPlayTimer);
    setColoring(m_coloring);
}

void TColoringBar::setColoring(const TTableColoring& coloring)
{
    m_updating = true;
    m_coloring = coloring;
    // The slider limits its own value, but the label is written from m_coloring. Limiting the year
    // here keeps the two alike: a year after today becomes today.
    m_coloring.DiscoveredUntil = std::clamp(coloring.DiscoveredUntil, kDiscoveryAntiquityYear, discoveryToday());
    cobColorBy->setCurrentIndex(int(m_coloring.By));
    trbTemperature->setValue(m_coloring.StateTemperature);
    edtTemperature->setValue(m_coloring.StateTemperature);
    trbDiscovery->setValue(m_coloring.DiscoveredUntil);
    m_updating = false;
    // Playing belongs to the discovery colouring alone; setting that one again lets a run go on.
    if (m_coloring.By != TColorBy::Discovery)
        stopPlaying();
    // Before showExtras, which measures the labels with the texts they will show.
    updateTexts();
    showExtras();
}

QList<QWidget*> TColoringBar::tabOrder() const
{
    return {cobColorBy, trbTemperature, edtTemperature, trbDiscovery, btnPlay};
}

bool TColoringBar::playing() const
{
    return tmrPlay->isActive();
}

void TColoringBar::showExtras()
{
    const bool state = m_coloring.By == TColorBy::State;
    const bool discovery = m_coloring.By == TColorBy::Discovery;
    for (QWidget* w : {static_cast<QWidget*>(trbTemperature), static_cast<QWidget*>(edtTemperature),
                       static_cast<QWidget*>(lblCelsius)})
        w->setVisible(state);
    for (QWidget* w : {static_cast<QWidget*>(trbDiscovery), static_cast<QWidget*>(lblDiscoveryYear),
                       static_cast<QWidget*>(btnPlay)})
        w->setVisible(discovery);
    // Until its owner first places it, the bar is not shown and has nothing to rearrange.
    if (m_arranged)
        arrange(width());
}

void TColoringBar::updateTexts()
{
    const QString celsius = temperatureCaption(m_coloring.StateTemperature);
    // "298 K (24,85 °C)": the spin box shows the kelvin, the label the rest.
    lblCelsius->setText(celsius.mid(celsius.indexOf(QLatin1Char('('))));
    lblDiscoveryYear->setText(discoveryYearCaption(m_coloring.DiscoveredUntil));
    trbTemperature->setAccessibleDescription(celsius);
    trbDiscovery->setAccessibleDescription(lblDiscoveryYear->text());
    btnPlay->setText(playing() ? kStop : kPlay);
}

int TColoringBar::minimumWidthNeeded() const
{
    return widthFor(lblColorBy) + kGap + widthFor(cobColorBy);
}

// Places the controls from left to right with x as the running edge and returns the height without
// resizing the bar, which is up to the caller. Each control keeps its preferred height, centred in
// its row.
int TColoringBar::arrange(int width)
{
    m_arranged = true;
    // The spin box and the button count even while hidden, so the row is equally high under every
    // choice.
    const int rowHeight = std::max({cobColorBy->sizeHint().height(), edtTemperature->sizeHint().height(),
                                    btnPlay->sizeHint().height()});
    int x = 0;
    const auto place = [&](QWidget* w, int y, int w0) {
        w->setGeometry(x, y + (rowHeight - w->sizeHint().height()) / 2, w0, w->sizeHint().height());
        x += w0 + kGap;
    };
    place(lblColorBy, 0, widthFor(lblColorBy));
    place(cobColorBy, 0, widthFor(cobColorBy));

    QList<QWidget*> extras;
    QWidget* slider = nullptr;
    if (m_coloring.By == TColorBy::State) {
        slider = trbTemperature;
        // Room for the widest value, so that the label does not move.
        lblCelsius->setMinimumWidth(lblCelsius->fontMetrics().horizontalAdvance(QStringLiteral("(-273,15 °C)")));
        extras = {edtTemperature, lblCelsius};
    } else if (m_coloring.By == TColorBy::Discovery) {
        slider = trbDiscovery;
        lblDiscoveryYear->setMinimumWidth(lblDiscoveryYear->fontMetrics().horizontalAdvance(QStringLiteral("Altertum")));
        extras = {lblDiscoveryYear, btnPlay};
    }
    int height = rowHeight;
    if (slider) {
        int rest = 0;
        for (QWidget* w : extras)
            rest += std::max(widthFor(w), w->minimumWidth()) + kGap;
        int y = 0;
        // With x at 192 and rest at 157, a width of 440 leaves 91 for the slider, which stays in
        // the row. A width of 400 leaves 51, under the 60 needed, so slider and extras move below
        // and the slider gets min(243, 220) = 220. With rows of 24 pixels they start at y = 27 and
        // the height is 51.
        int sliderWidth = std::min(kSliderWidth, width - x - rest);
        if (sliderWidth < kSmallestSliderWidth) {
            // Below the choice, across the whole width.
            y = rowHeight + kGap / 2;
            x = 0;
            sliderWidth = std::max(kSmallestSliderWidth, std::min(width - rest, 2 * kSliderWidth));
            height = y + rowHeight;
        }
        place(slider, y, sliderWidth);
        for (QWidget* w : extras)
            place(w, y, std::max(widthFor(w), w->minimumWidth()));
    }
    return height;
}

void TColoringBar::emitChange()
{
    updateTexts();
    if (!m_updating)
        emit coloringChanged(m_coloring);
}

void TColoringBar::cobColorByChange(int index)
{
    if (index < 0 || index >= kColorByCount || m_updating)
        return;
    m_coloring.By = TColorBy(index);
    if (m_coloring.By != TColorBy::Discovery)
        stopPlaying();
    showExtras();
    emitChange();
}

void TColoringBar::trbTemperatureChange(int kelvin)
{
    if (m_updating)
        return;
    m_coloring.StateTemperature = kelvin;
    // setValue emits the spin box's valueChanged at once, and its handler would announce the same
    // change again. With the flag up it returns, so a move to 300 K yields one coloringChanged.
    m_updating = true;
    edtTemperature->setValue(kelvin);
    m_updating = false;
    emitChange();
}

void TColoringBar::edtTemperatureChange(int kelvin)
{
    if (m_updating)
        return;
    m_coloring.StateTemperature = kelvin;
    // Holds off the slider's echo, as trbTemperatureChange does for the spin box.
    m_updating = true;
    trbTemperature->setValue(kelvin);
    m_updating = false;
    emitChange();
}

void TColoringBar::trbDiscoveryChange(int year)
{
    if (m_updating)
        return;
    m_coloring.DiscoveredUntil = year;
    emitChange();
}

void TColoringBar::btnPlayClick()
{
    if (playing()) {
        stopPlaying();
        updateTexts();
        return;
    }
    // From where the slider stands, or from the start once it reached today.
    m_playFrom = trbDiscovery->value() >= trbDiscovery->maximum() ? trbDiscovery->minimum() : trbDiscovery->value();
    // Clock and timer start before playTo(0), so playing() is already true when a jump back to the
    // start moves the slider and renews the texts. Without a jump the slider emits nothing, hence
    // the updateTexts call at the end.
    m_playClock.start();
    tmrPlay->start();
    playTo(0);
    updateTexts();
}

// The year comes from the starting year and the elapsed time, not from adding up ticks, so a late
// tick catches up. Over a span of 5000 years, 40 ms make 20 years, and a start halfway ends after
// about 5 seconds. Part years are dropped.
void TColoringBar::playTo(qint64 elapsedMs)
{
    const int first = trbDiscovery->minimum(), last = trbDiscovery->maximum();
    // The whole way takes the play duration; a later start takes its share.
    const double yearsPerMs = double(last - first) / kPlayDurationMs;
    const int year = std::min(last, m_playFrom + int(elapsedMs * yearsPerMs));
    trbDiscovery->setValue(year);
    // The slider's change above ran with the timer still active and so kept the stop caption; only
    // after the stop can updateTexts put the play caption back.
    if (year >= last) {
        stopPlaying();
        updateTexts();
    }
}

void TColoringBar::tmrPlayTimer()
{
    playTo(m_playClock.elapsed());
}

// Leaves the button's caption alone, so callers renew the texts afterwards. Stopping an idle timer
// does nothing.
void TColoringBar::stopPlaying()
{
    tmrPlay->stop();
}
