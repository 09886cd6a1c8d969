#pragma once

#include "core/data/ElementProperties.h"
#include "core/platform/Types.h"

#include <QString>

#include <optional>
#include <vector>

class Canvas;
class TPerodicTable;

// A property plotted against the atomic number: one point for every element
// whose value is known, joined by lines within each period, the periods set
// off as bands behind them, the axes labelled in German with the unit. A
// logarithmic axis leaves out values of zero and below. Geometry and painting
// are apart from any window, so that the chart can be drawn on any canvas and
// its points found again under the pointer.
class TTrendChart {
public:
    struct Point {
        int atomicNumber = 0;
        double value = 0;
        int period = 0;
        int x = 0;
        int y = 0;
    };
    struct Tick {
        double value = 0;
        int y = 0;
        QString label;
    };

    // The names of the elements come from the table, which may be null (the
    // points then carry only their symbols' numbers).
    explicit TTrendChart(const TPerodicTable* table = nullptr);

    // Chooses the property; logarithmic as its colouring scale is.
    void SetProperty(TElementProperty property);
    // Forces a linear or logarithmic axis, whatever the property's scale.
    void SetLogarithmic(bool logarithmic);
    TElementProperty Property() const { return m_property; }
    bool Logarithmic() const { return m_logarithmic; }
    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws the whole chart onto the canvas, from (0, 0) to the chart's size.
    void Paint(Canvas& canvas);

    // @return the area inside the axes.
    TRect PlotArea() const { return m_plot; }
    const std::vector<Point>& Points() const { return m_points; }
    const std::vector<Tick>& Ticks() const { return m_ticks; }
    // @return the atomic number of the point nearest to (x, y) within a few
    // pixels, or 0 when there is none.
    int PointAt(int x, int y) const;
    // @return the point of an element, or nothing when its value is not drawn.
    std::optional<Point> PointOf(int atomicNumber) const;
    // @return what the pointer on element n's point tells: "Eisen (Fe): 7,874 g/cm³".
    QString PointText(int atomicNumber) const;
    // @return the axis title: the property's name with its unit.
    QString AxisTitle() const;
    // The element shown as chosen (a ring around its point); 0 for none.
    void SetChosen(int atomicNumber) { m_chosen = atomicNumber; }
    int Chosen() const { return m_chosen; }

    // @return the period of an atomic number, 0 outside 1 to 118.
    static int PeriodOf(int atomicNumber);

private:
    void Layout();
    int XOf(double atomicNumber) const;
    std::optional<int> YOf(double value) const;

    const TPerodicTable* m_table;
    TElementProperty m_property = TElementProperty::Electronegativity;
    bool m_logarithmic = false;
    int m_width = 0;
    int m_height = 0;
    int m_chosen = 0;
    TRect m_plot;
    double m_low = 0;
    double m_high = 1;
    std::vector<Point> m_points;
    std::vector<Tick> m_ticks;
};
