#pragma once

#include "core/data/ElementProperties.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TPerodicTable;
class TTrendChart;
class TTrendChartView;

// The trend chart's window: a choice of the property, whether its axis is
// logarithmic, the chart itself and a button that saves it as a picture.
// Pointing at a point names the element and its value; clicking it, or Enter
// on the point chosen with the arrow keys, reports the element.
class TfrmTrendChart final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrendChart(const TPerodicTable* table, QWidget* parent = nullptr);
    ~TfrmTrendChart() override;

    // Shows the property, on the axis its colouring scale uses.
    void SetProperty(TElementProperty property);
    TElementProperty Property() const;
    // Rings element n's point; none for 0 or an element without a value.
    void SetChosen(int n);
    TTrendChart& Chart();
    // Where "Bild speichern…" asks for the file; an empty answer cancels.
    void SetPicturePathChooser(std::function<QString()> chooser) { m_choosePath = std::move(chooser); }
    // Asks for a file and writes the chart there as PNG, SVG or PDF; a failure
    // is reported in a message box.
    void btnSaveChartClick();

signals:
    // A point was clicked, or Enter pressed on the chosen one.
    void ElementChosen(int n);
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window, wherever in it the keyboard is.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void cobPropertyChange();

    std::unique_ptr<TTrendChart> m_chart;
    QLabel* lblProperty;
    QComboBox* cobProperty;
    QCheckBox* chbLogarithmic;
    QPushButton* btnSaveChart;
    TTrendChartView* pbChart;
    std::function<QString()> m_choosePath;
};
