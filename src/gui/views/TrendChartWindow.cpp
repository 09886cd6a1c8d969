/*
 * Shows one property of the elements as a chart in its own window, lets the user pick points by
 * pointer or keyboard and saves the chart as a picture. The window owns the chart object, and the
 * view inside it draws that same object by reference, so a change made by the controls shows after
 * the next update. A property change runs through cobPropertyChange, which brings the logarithmic
 * switch and the chosen point into line with it. A click or Return on a point travels from the
 * view's callback to the ElementChosen signal. Elements are passed around by atomic number, with 0
 * for none.
 */
#include "gui/views/TrendChartWindow.h"

#include "core/data/Errors.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/PainterCanvas.h"
#include "core/table/PictureFile.h"
#include "core/table/TrendChart.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
const QSize kStartSize(900, 520);
const QSize kMinimumChart(320, 200);
}

// Draws the chart at the widget's size and answers the pointer and the keys.
class TTrendChartView final : public QWidget {
    Q_OBJECT
public:
    // Keeps a reference to the chart, which therefore has to exist for as long as the view paints
    // or handles events.
    TTrendChartView(TTrendChart& chart, QWidget* parent) : QWidget(parent), m_chart(chart)
    {
        setObjectName(QStringLiteral("pbChart"));
        setAccessibleName(QStringLiteral("Verlauf"));
        setFocusPolicy(Qt::StrongFocus);
        // Without tracking, move events arrive only while a button is held, and hovering would
        // show no tooltip.
        setMouseTracking(true);
        setMinimumSize(kMinimumChart);
    }

    // Called with the atomic number on a click on a point or on Return, Enter or Space, not when
    // the arrow keys merely move. It may be empty.
    std::function<void(int)> chosen;

    // The element the keyboard stands on, as its point is named to screen readers.
    void MoveTo(int n)
    {
        // Does not call the callback, so a choice set from outside is not reported back as one
        // made by the user.
        m_chart.SetChosen(n);
        setAccessibleDescription(n ? m_chart.PointText(n) : QString());
        // A changed description alone is not announced; this event tells screen readers to read
        // the new point.
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
        update();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The chart gets its size here and not while painting, so hit tests already use the new
        // size before the next paint.
        m_chart.SetSize(width(), height());
    }

    void paintEvent(QPaintEvent*) override
    {
        // Width and height are in logical pixels, with the screen's pixel ratio passed beside them
        // for a sharp image on scaled displays.
        m_canvas.reset(width(), height(), clWhite, devicePixelRatioF());
        m_chart.Paint(m_canvas);
        QPainter painter(this);
        painter.drawImage(0, 0, m_canvas.image());
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
            // A one-pixel pen draws the right and bottom lines just outside the rectangle; at a
            // width of 320 the line would fall on column 320, while the last visible one is 319.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const int n = m_chart.PointAt(at.x(), at.y());
        // Acts only when another point, or none, comes under the pointer, so the cursor and
        // tooltip are not set again on every move.
        if (n != m_hovered) {
            m_hovered = n;
            setCursor(n ? Qt::PointingHandCursor : Qt::ArrowCursor);
            if (n)
                QToolTip::showText(event->globalPosition().toPoint(), m_chart.PointText(n), this);
            else
                QToolTip::hideText();
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPoint at = event->position().toPoint();
        if (const int n = m_chart.PointAt(at.x(), at.y())) {
            // The point is marked before the callback runs, so whoever reacts already finds it
            // chosen in the chart.
            MoveTo(n);
            if (chosen)
                chosen(n);
        }
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const auto& points = m_chart.Points();
        // The code below takes front(), back() and size() - 1, which need at least one point.
        if (points.empty())
            return QWidget::keyPressEvent(event);
        // Looks up the position of the chosen element in the list, as neighbours are found by
        // position and atomic numbers may have gaps.
        std::size_t at = 0;
        bool found = false;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].atomicNumber == m_chart.Chosen()) {
                at = i;
                found = true;
            }
        switch (event->key()) {
        case Qt::Key_Right:
            // Stops at the last point: with three points and position 2, min(3, 2) stays at 2.
            // With nothing chosen, both arrows go to the first point.
            MoveTo(points[found ? std::min(at + 1, points.size() - 1) : 0].atomicNumber);
            return;
        case Qt::Key_Left:
            MoveTo(points[found && at > 0 ? at - 1 : 0].atomicNumber);
            return;
        case Qt::Key_Home:
            MoveTo(points.front().atomicNumber);
            return;
        case Qt::Key_End:
            MoveTo(points.back().atomicNumber);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Without a chosen point the key is consumed and nothing is reported.
            if (found && chosen)
                chosen(points[at].atomicNumber);
            return;
        default:
            // The base class ignores the key, which passes it to the parent; this is how Escape
            // reaches the window and closes it.
            QWidget::keyPressEvent(event);
        }
    }

private:
    TTrendChart& m_chart;
    ImageCanvas m_canvas;
    // The atomic number under the pointer at the last move, 0 for none.
    int m_hovered = 0;
};

namespace {
// Screen readers meet the chart as what the keyboard makes of it: a list of
// points to walk, named "Verlauf" and described by the point chosen.
QAccessibleInterface* chartAccessible(const QString& className, QObject* object)
{
    // The class name matches only because the view has Q_OBJECT; without it the meta-object would
    // say QWidget.
    if (className == QLatin1String("TTrendChartView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::List);
    // Null leaves the object to the other factories and Qt's own interfaces.
    return nullptr;
}
}

TfrmTrendChart::TfrmTrendChart(const TPerodicTable* table, QWidget* parent)
    : QWidget(parent, Qt::Window), m_chart(std::make_unique<TTrendChart>(table))
{
    // The static's initialiser runs once per process, so further windows do not install the
    // factory again.
    static const bool kFactoryInstalled = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    (void)kFactoryInstalled;
    setObjectName(QStringLiteral("frmTrendChart"));
    setWindowTitle(QStringLiteral("Verlauf"));
    setAccessibleName(QStringLiteral("Verlauf"));
    resize(kStartSize);

    lblProperty = new QLabel(QStringLiteral("&Eigenschaft:"), this);
    lblProperty->setObjectName(QStringLiteral("lblProperty"));
    cobProperty = new QComboBox(this);
    cobProperty->setObjectName(QStringLiteral("cobProperty"));
    cobProperty->setAccessibleName(QStringLiteral("Eigenschaft"));
    // Each entry carries its property as data, so the selection is read back by value and does not
    // depend on the order of the list.
    for (const TElementPropertyInfo& info : allPropertyInfos())
        cobProperty->addItem(info.name, int(info.property));
    lblProperty->setBuddy(cobProperty);
    chbLogarithmic = new QCheckBox(QStringLiteral("&Logarithmische Achse"), this);
    chbLogarithmic->setObjectName(QStringLiteral("chbLogarithmic"));
    btnSaveChart = new QPushButton(QStringLiteral("Bild &speichern…"), this);
    btnSaveChart->setObjectName(QStringLiteral("btnSaveChart"));
    pbChart = new TTrendChartView(*m_chart, this);
    pbChart->chosen = [this](int n) { emit ElementChosen(n); };

    auto* bar = new QHBoxLayout;
    bar->addWidget(lblProperty);
    bar->addWidget(cobProperty);
    bar->addWidget(chbLogarithmic);
    bar->addStretch(1);
    bar->addWidget(btnSaveChart);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(pbChart, 1);
    setTabOrder(cobProperty, chbLogarithmic);
    setTabOrder(chbLogarithmic, btnSaveChart);
    setTabOrder(btnSaveChart, pbChart);

    // The path comes from a replaceable function; this default asks the user and returns an empty
    // string on cancel.
    m_choosePath = [this] {
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Bild speichern"), QStringLiteral("Verlauf.svg"),
            QStringLiteral("SVG-Grafik (*.svg);;PDF-Dokument (*.pdf);;PNG-Bild (*.png)"));
    };
    // Connected only after the list is filled and the view exists, because adding the first entry
    // already changes the current index.
    connect(cobProperty, &QComboBox::currentIndexChanged, this, &TfrmTrendChart::cobPropertyChange);
    connect(chbLogarithmic, &QCheckBox::toggled, this, [this](bool on) {
        m_chart->SetLogarithmic(on);
        pbChart->update();
    });
    connect(btnSaveChart, &QPushButton::clicked, this, &TfrmTrendChart::btnSaveChartClick);
    // Brings the list, the switch and the view into line with the chart's initial property; it has
    // to follow the connections, since a changed index works through the signal.
    SetProperty(m_chart->Property());
}

TfrmTrendChart::~TfrmTrendChart() = default;

TTrendChart& TfrmTrendChart::Chart()
{
    return *m_chart;
}

void TfrmTrendChart::SetProperty(TElementProperty property)
{
    const int index = cobProperty->findData(int(property));
    // setCurrentIndex signals only a real change, so when the index stays the same the update is
    // called directly.
    if (index >= 0 && index != cobProperty->currentIndex())
        cobProperty->setCurrentIndex(index);
    else
        cobPropertyChange();
}

TElementProperty TfrmTrendChart::Property() const
{
    return m_chart->Property();
}

void TfrmTrendChart::cobPropertyChange()
{
    const QVariant data = cobProperty->currentData();
    // An empty list has no current data, and there is nothing to apply.
    if (!data.isValid())
        return;
    // Goes first, because the axis setting and the points read below are those of the new
    // property.
    m_chart->SetProperty(TElementProperty(data.toInt()));
    // The switch only follows the chart here; unblocked, its toggled signal would set the chart's
    // axis again.
    const QSignalBlocker quiet(chbLogarithmic);
    chbLogarithmic->setChecked(m_chart->Logarithmic());
    // An element without a point for the new property cannot stay chosen, so the choice falls back
    // to 0.
    pbChart->MoveTo(m_chart->PointOf(m_chart->Chosen()) ? m_chart->Chosen() : 0);
}

void TfrmTrendChart::SetChosen(int n)
{
    pbChart->MoveTo(m_chart->PointOf(n) ? n : 0);
}

void TfrmTrendChart::btnSaveChartClick()
{
    QString path = m_choosePath ? m_choosePath() : QString();
    if (path.isEmpty())
        return;
    // The format is taken from the suffix, so a bare name gets one: "Verlauf" becomes
    // "Verlauf.svg".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".svg");
    const auto format = PictureFormatOf(path);
    if (!format) {
        QMessageBox::warning(this, QStringLiteral("Bild speichern"),
                             QStringLiteral("Das Bild wird als PNG, SVG oder PDF gespeichert; „%1“ ist keins davon.")
                                 .arg(QFileInfo(path).fileName()));
        return;
    }
    // Works on a copy, so dropping the choice and changing the size for the picture leave the
    // chart on screen as it is.
    TTrendChart chart = *m_chart;
    chart.SetChosen(0);
    // Never below the view's minimum: a chart of 0 x 0 is saved as 320 x 200, one of 900 x 480
    // keeps its size.
    const QSize size(qMax(m_chart->Width(), kMinimumChart.width()), qMax(m_chart->Height(), kMinimumChart.height()));
    chart.SetSize(size.width(), size.height());
    // Only ETabulonError becomes a message; other exceptions leave this method.
    try {
        WritePicture(path, *format, size, size.width() * 2, chart.AxisTitle(), [&chart](QPainter& painter) {
            PainterCanvas canvas(painter);
            chart.Paint(canvas);
        });
    } catch (const ETabulonError& error) {
        QMessageBox::warning(this, QStringLiteral("Bild speichern"), error.message());
    }
}

void TfrmTrendChart::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget window does not close on Escape by itself as a dialog does; combinations
    // with modifier keys are passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmTrendChart::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Sent from the close event, so Escape and the title bar's button are reported alike.
    emit Closed();
}

#include "TrendChartWindow.moc"
