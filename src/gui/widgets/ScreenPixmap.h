#pragma once

#include <QPixmap>

class QImage;
class QWidget;

// @return the picture as the widget shows it at its logical size: on a screen
// above 100 % it is smoothed to the screen's device pixels, rather than
// enlarged pixel by pixel when drawn.
QPixmap pixmapForScreen(const QImage& image, const QWidget* widget);
