/*
 * Builds two radio groups and a check box for the handling of links and carries their state to and
 * from the settings record. The constructor creates all three controls, which Load and Store then
 * use without a check. Both groups are saved as a position in their caption list, but on different
 * scales: the first group's index is stored as it is, the browser group's index one higher. Load
 * and Store therefore have to change together.
 */
#include "gui/settings/pages/InternetlinksPage.h"

#include "core/settings/TabulonSettings.h"
#include "gui/widgets/RadioGroup.h"

#include <QCheckBox>

namespace {

// A caption's position is the value kept in InternalLinkOptions, so reordering the list changes
// what a stored setting means.
const QStringList kInternalLinkItems = {
    QStringLiteral("Detaillinks (z.B. im Popupfenster) intern öffnen, andere im Standardbrowser"),
    QStringLiteral("Alle Links im internen Browser öffnen"),
    QStringLiteral("Alle Links im Standardbrowser des Systems öffnen"),
    QStringLiteral("Linkadressen in die Zwischenablage kopieren"),
    QStringLiteral("Links deaktivieren"),
};

const QStringList kBrowserLinkItems = {
    QStringLiteral("Innerhalb des Browserfensters selbst öffnen"),
    QStringLiteral("Im Standardbrowser des Systems öffnen"),
    QStringLiteral("Linkadressen in die Zwischenablage kopieren"),
    QStringLiteral("Links deaktivieren"),
};

}

TInternetlinksPage::TInternetlinksPage(QWidget* parent) : TSettingsPage("pnlInternetlinks", parent)
{
    rgInternalLinkOptions = CreateRadioGroup("rgInternalLinkOptions",
        QStringLiteral("Optionen für Links innerhalb des Programms"), kInternalLinkItems, QRect(6, 5, 413, 140));
    rgBrowserLinkOptions = CreateRadioGroup("rgBrowserLinkOptions",
        QStringLiteral("Optionen für Links im integrierten Browserfenster"), kBrowserLinkItems,
        QRect(6, 151, 413, 119));
    chbWikipediaPrintView = CreateCheckBox("chbWikipediaPrintView",
        QStringLiteral("Für die Detailansicht der Wikipediaseite die Druckansicht benutzen"), QRect(6, 276, 414, 17));
}

void TInternetlinksPage::Load(const TTabulonSettings& settings)
{
    rgInternalLinkOptions->SetItemIndex(settings.InternalLinkOptions);
    // The record counts the browser window's items from 1 and keeps 0 for none chosen.
    rgBrowserLinkOptions->SetItemIndex(int(settings.BrowserLinkOptions) - 1);
    chbWikipediaPrintView->setChecked(settings.WikipediaPrintView);
}

void TInternetlinksPage::Store(TTabulonSettings& settings) const
{
    settings.InternalLinkOptions = std::uint8_t(rgInternalLinkOptions->ItemIndex());
    // The third item, index 2, is stored as 3 and loaded as 2 again; with no item chosen, -1
    // becomes 0.
    settings.BrowserLinkOptions = std::uint8_t(rgBrowserLinkOptions->ItemIndex() + 1);
    settings.WikipediaPrintView = chbWikipediaPrintView->isChecked();
}
