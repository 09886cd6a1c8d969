#pragma once

#include "gui/settings/pages/SettingsPage.h"

#include <array>

class QFrame;

// The page "Beschriftung": the group captions and where the period and shell
// captions are shown.
class TTableCaptionsPage final : public TSettingsPage {
public:
    explicit TTableCaptionsPage(QWidget* parent);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    void chbShowPeriodsClick();

    TRadioGroup* rgGroupNames;
    QCheckBox* chbShowPeriods;
    QFrame* pnlShowPeriods;
    // The placement buttons in the panel's order; each one's Tag is its ShowPeriods value.
    std::array<QRadioButton*, 6> m_placements;
};
