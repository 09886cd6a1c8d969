#pragma once

#include <QPoint>
#include <QRect>

class TChemicalElement;

// The details popup as the table model drives it: filled from an element,
// placed beside the pointer, shown and hidden. The window itself lives in the
// user interface; the model only needs these few operations.
class DetailsPopup {
public:
    virtual ~DetailsPopup() = default;

    // Fills the popup from the element, which stays owned by its table.
    virtual void LoadElement(TChemicalElement* element) = 0;
    // @return the popup's outer bounds in screen pixels.
    virtual QRect Bounds() const = 0;
    // @return true while the popup is shown and not on its way out.
    virtual bool IsShown() const = 0;
    // Moves the popup's top left corner to the screen point.
    virtual void MoveTo(const QPoint& topLeft) = 0;
    // Shows or hides the popup, blended in or out when fade is set and the
    // window system can do it.
    virtual void SetShown(bool show, bool fade) = 0;
};
