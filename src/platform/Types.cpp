#include "platform/Types.h"

QColor resolveColor(TColor color)
{
    if (color & kSystemColorFlag) {
        switch (color & 0xFF) {
        case 5: return QColor(255, 255, 255);   // window
        case 8: return QColor(0, 0, 0);         // window text
        case 15: return QColor(240, 240, 240);  // button face
        default: return QColor(240, 240, 240);
        }
    }
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

TColor fromQColor(const QColor& color)
{
    return rgbColor(color.red(), color.green(), color.blue());
}
