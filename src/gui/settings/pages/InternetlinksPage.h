#pragma once

#include "gui/settings/pages/SettingsPage.h"

// The page "Internetlinks / Browser": how links are opened inside the program
// and in the browser window, and whether articles open in their printable form.
class TInternetlinksPage final : public TSettingsPage {
public:
    explicit TInternetlinksPage(QWidget* parent);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    TRadioGroup* rgInternalLinkOptions;
    TRadioGroup* rgBrowserLinkOptions;
    QCheckBox* chbWikipediaPrintView;
};
