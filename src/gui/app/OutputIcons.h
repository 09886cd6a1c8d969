#pragma once

class QIcon;
class QPainter;
class QRectF;

// The pictures of the toolbar's buttons for the data sheet, printing and
// saving a picture, drawn to fill the area.
void paintDataSheetIcon(QPainter& painter, const QRectF& area);
void paintPrintIcon(QPainter& painter, const QRectF& area);
void paintSavePictureIcon(QPainter& painter, const QRectF& area);

// @return an icon drawn by the function, sharp at the screen's pixel ratio.
QIcon drawnIcon(void (*paint)(QPainter&, const QRectF&), int size, double pixelRatio);
