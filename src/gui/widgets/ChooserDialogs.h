#pragma once

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;

// The platform's font and colour choosers. They run their own modal loops and
// wait for the user, so tests put answers of their own in their place.
class ChooserDialogs {
public:
    virtual ~ChooserDialogs() = default;

    // @return the font the user confirmed, or nothing when the chooser was cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial, QWidget* parent) = 0;
    // @return the colour the user confirmed, or nothing when the chooser was cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* parent) = 0;
};

// @return the choosers in use: the platform's unless a replacement is installed.
ChooserDialogs& chooserDialogs();
// Installs a replacement, not owned; nullptr brings the platform's back.
void setChooserDialogs(ChooserDialogs* choosers);
