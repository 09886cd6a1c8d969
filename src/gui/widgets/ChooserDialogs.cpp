/*
 * Answers font and colour requests with Qt's own modal dialogs, and holds the one pointer that
 * decides whether these or an installed replacement are used. chooserDialogs() reads that pointer
 * at each call, so a replacement takes effect from the next call on.
 */
#include "gui/widgets/ChooserDialogs.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {

class QtChooserDialogs final : public ChooserDialogs {
public:
    std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) override
    {
        // Qt's own dialog, so that it looks the same on every desktop and
        // offers only fonts that exist.
        QFontDialog dialog(initial, parent);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        dialog.setWindowTitle(QStringLiteral("Schriftart"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    }

    std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) override
    {
        QColorDialog dialog(initial, parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        dialog.setWindowTitle(QStringLiteral("Farbe"));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }
};

QtChooserDialogs g_platformChoosers;
ChooserDialogs* g_choosers = nullptr;

}

ChooserDialogs& chooserDialogs()
{
    return g_choosers ? *g_choosers : g_platformChoosers;
}

// Only the pointer is stored, so a replacement has to outlive its use: its owner calls this with
// nullptr before destroying it.
void setChooserDialogs(ChooserDialogs* choosers)
{
    g_choosers = choosers;
}
