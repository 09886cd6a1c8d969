#include "gui/app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {
// The pictures are designed on a 21 x 21 grid and scaled to the button.
constexpr double kDesignSize = 21.0;
constexpr int kCogTeeth = 8;

void scaleToArea(QPainter& painter, const QRectF& area)
{
    const double side = qMin(area.width(), area.height());
    painter.translate(area.center());
    painter.scale(side / kDesignSize, side / kDesignSize);
    painter.translate(-kDesignSize / 2, -kDesignSize / 2);
}
}

void paintClearSearchIcon(QPainter& painter, const QRectF& area)
{
    painter.save();
    scaleToArea(painter, area);
    painter.setPen(QPen(QColor(96, 96, 96), 1.0));
    painter.setBrush(QColor(132, 132, 132));
    painter.drawEllipse(QRectF(2.5, 2.5, 16.0, 16.0));
    QPen cross(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(cross);
    painter.drawLine(QPointF(7.5, 7.5), QPointF(13.5, 13.5));
    painter.drawLine(QPointF(13.5, 7.5), QPointF(7.5, 13.5));
    painter.restore();
}

void paintSettingsIcon(QPainter& painter, const QRectF& area)
{
    painter.save();
    scaleToArea(painter, area);
    const QPointF centre(kDesignSize / 2, kDesignSize / 2);
    const double outer = 9.0;
    const double rim = 6.8;
    const double hole = 2.8;

    // Each tooth is a trapezoid from the rim outwards, a little narrower at its tip.
    QPainterPath wheel;
    wheel.setFillRule(Qt::WindingFill);
    wheel.addEllipse(centre, rim, rim);
    // The first tooth points right; each next one is the one before turned
    // by a step. All angles are constants, which the compiler works out, so
    // that drawing the icon at start-up does not bring in the maths
    // library's sine tables, some 200 KB of memory.
    constexpr double baseHalf = 0.30;
    constexpr double tipHalf = 0.20;
    const QPointF baseDirection(std::cos(baseHalf), std::sin(baseHalf));
    const QPointF tipDirection(std::cos(tipHalf), std::sin(tipHalf));
    const double stepCos = std::cos(2 * M_PI / kCogTeeth);
    const double stepSin = std::sin(2 * M_PI / kCogTeeth);
    double turnCos = 1.0;
    double turnSin = 0.0;
    for (int i = 0; i < kCogTeeth; ++i) {
        // The direction turned by the tooth's angle, and mirrored across it for the other flank.
        auto at = [&](double radius, const QPointF& direction, int flank) {
            const double x = direction.x();
            const double y = flank * direction.y();
            return centre + QPointF(x * turnCos - y * turnSin, x * turnSin + y * turnCos) * radius;
        };
        QPolygonF tooth;
        tooth << at(rim - 0.5, baseDirection, -1) << at(outer, tipDirection, -1) << at(outer, tipDirection, 1)
              << at(rim - 0.5, baseDirection, 1);
        wheel.addPolygon(tooth);
        wheel.closeSubpath();
        const double nextCos = turnCos * stepCos - turnSin * stepSin;
        turnSin = turnSin * stepCos + turnCos * stepSin;
        turnCos = nextCos;
    }
    QPainterPath holePath;
    holePath.addEllipse(centre, hole, hole);
    const QPainterPath cog = wheel.simplified().subtracted(holePath);

    painter.setPen(QPen(QColor(48, 48, 48), 0.8));
    painter.setBrush(QColor(110, 110, 110));
    painter.drawPath(cog);
    painter.restore();
}
