#pragma once

#include "gui/settings/pages/SettingsPage.h"

// The page "Ansicht": the choices beside those of the other pages, which the
// program offers in addition, so that those pages keep their own layout: the
// edition of the element data and the colour key above the table.
class TViewPage final : public TSettingsPage {
public:
    explicit TViewPage(QWidget* parent);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    TRadioGroup* rgDataEdition;
    QCheckBox* chbShowLegend;
};
