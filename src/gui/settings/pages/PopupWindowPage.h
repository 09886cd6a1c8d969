#pragma once

#include "gui/settings/pages/SettingsPage.h"

#include <QPoint>

class QScrollArea;
class TColorBox;
class TfrmHintForm;

// The page "Popupfenster": the size, colour and delay of the details popup.
// While the dialog is shown the page holds the real popup as its live
// preview, and the sliders and colour controls change that window directly.
class TPopupWindowPage final : public TSettingsPage {
public:
    // The popup is borrowed, never owned; it may be null.
    TPopupWindowPage(QWidget* parent, TfrmHintForm* hintForm);
    ~TPopupWindowPage() override;

    // Takes the popup onto the page and shows it there.
    void HostHintForm();
    // Hides the popup and makes it a top-level window again where it stood before.
    void ReleaseHintForm();

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    void trbHintFormWidthChange();
    void trbHintFormHeightChange();
    void trbHintFormDelayChange();
    void cobHintFormColorChange();
    void lblHintFormColorClick();

    QSlider* trbHintFormWidth;
    QSlider* trbHintFormHeight;
    TColorBox* cobHintFormColor;
    QSlider* trbHintFormDelay;
    QLabel* lblHintFormDelayValue;
    QScrollArea* scbHintForm;

    TfrmHintForm* m_hintForm;
    // Where the popup stood as a top-level window before the page took it in.
    QPoint m_hintFormPosition;
    bool m_hintFormHosted = false;
};
