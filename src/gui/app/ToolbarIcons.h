#pragma once

class QPainter;
class QRectF;

// The pictures of the toolbar's two image buttons, drawn to fill the area.
// Clear the search: a grey disc with a white cross.
void paintClearSearchIcon(QPainter& painter, const QRectF& area);
// Open the settings: a cog wheel.
void paintSettingsIcon(QPainter& painter, const QRectF& area);
