#pragma once

#include "core/table/DetailsPopup.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The details popup window as the table model drives it. The window fills
// itself through the loader; showing and hiding go through the window fader.
class TWidgetDetailsPopup final : public DetailsPopup {
public:
    using Loader = std::function<void(TChemicalElement* element)>;

    // The window is not owned.
    TWidgetDetailsPopup(QWidget* window, Loader loader);

    void LoadElement(TChemicalElement* element) override;
    QRect Bounds() const override;
    bool IsShown() const override;
    void MoveTo(const QPoint& topLeft) override;
    void SetShown(bool show, bool fade) override;

    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    Loader m_loader;
};
