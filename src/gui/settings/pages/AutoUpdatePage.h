#pragma once

#include "gui/settings/pages/SettingsPage.h"

// The page "Automatische Updates": when to look for new versions, the
// versions installed and on offer, and the progress of a download. No new
// version is ever looked for, so the versions and the progress never change.
class TAutoUpdatePage final : public TSettingsPage {
public:
    explicit TAutoUpdatePage(QWidget* parent);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    void btnCheckNewVersionClick();
    void btnInstallNewVersionClick();

    TRadioGroup* rgAutoUpdateOptions;
};
