#pragma once

#include "core/table/DetailsPopup.h"

#include <vector>

// A popup without a window: it keeps its bounds and shown state and records
// what it was asked to do.
class FakeDetailsPopup final : public DetailsPopup {
public:
    struct Show {
        bool show;
        bool fade;
    };

    void LoadElement(TChemicalElement* element) override { loaded.push_back(element); }
    QRect Bounds() const override { return bounds; }
    bool IsShown() const override { return shown; }
    void MoveTo(const QPoint& topLeft) override { bounds.moveTopLeft(topLeft); }
    void SetShown(bool show, bool fade) override
    {
        shown = show;
        shows.push_back({show, fade});
    }

    QRect bounds{0, 0, 220, 335};
    bool shown = false;
    std::vector<TChemicalElement*> loaded;
    std::vector<Show> shows;
};
