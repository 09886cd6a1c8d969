/*
 * Builds the settings page for automatic updates and carries a single value between the page and
 * the settings record, the index of the chosen radio item. The constructor creates the controls at
 * fixed coordinates; Load and Store then touch the radio group alone. The labels, the install
 * button and both progress bars keep the state they get at construction, as the two click handlers
 * are empty.
 */
#include "gui/settings/pages/AutoUpdatePage.h"

#include "core/platform/Version.h"
#include "core/settings/TabulonSettings.h"
#include "gui/widgets/RadioGroup.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The position of a line is the value kept in AutoUpdateOptions: the third line is stored as 2.
// Reordering the lines or inserting one in between would change the meaning of values already
// stored.
const QStringList kAutoUpdateItems = {
    QStringLiteral("Automatisch nach Updates suchen, herunterladen und die Installation starten"),
    QStringLiteral("Automatisch nach Updates suchen und herunterladen aber dann fragen"),
    QStringLiteral("Nur automatisch suchen, aber vor dem Download fragen"),
    QStringLiteral("Vor der Suche nach Updates fragen"),
    QStringLiteral("Nicht automatisch nach Updates suchen"),
};

}

TAutoUpdatePage::TAutoUpdatePage(QWidget* parent) : TSettingsPage("pnlAutoUpdate", parent)
{
    rgAutoUpdateOptions = CreateRadioGroup("rgAutoUpdateOptions", QStringLiteral("Optionen für automatische Updates"),
                                           kAutoUpdateItems, QRect(6, 5, 413, 140));

    CreateLabel("lblInstalledVersionCaption", QStringLiteral("Installierte Version:"), 6, 151);
    CreateLabel("lblInstalledVersion", QString::fromLatin1(kTabulonVersion), 6, 170);
    CreateLabel("lblCurrentServerVersionCaption", QStringLiteral("Aktuelle Version auf dem Server:"), 216, 151);
    CreateLabel("lblCurrentServerVersion", QStringLiteral("0.0.0.0"), 216, 170);

    auto* btnCheckNewVersion = new QPushButton(QStringLiteral("Auf neue Version prüfen"), this);
    btnCheckNewVersion->setObjectName(QStringLiteral("btnCheckNewVersion"));
    Anchor(btnCheckNewVersion, QRect(7, 189, 204, 25), kTopLeft, TAnchorRule::GrowToText);
    connect(btnCheckNewVersion, &QPushButton::clicked, this, &TAutoUpdatePage::btnCheckNewVersionClick);
    auto* btnInstallNewVersion = new QPushButton(QStringLiteral("Neue Version installieren"), this);
    btnInstallNewVersion->setObjectName(QStringLiteral("btnInstallNewVersion"));
    btnInstallNewVersion->setEnabled(false);
    // Tied to the left and the right edge, unlike the check button, so that this one follows the
    // width of the page.
    Anchor(btnInstallNewVersion, QRect(216, 189, 203, 25), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge,
           TAnchorRule::GrowToText);
    connect(btnInstallNewVersion, &QPushButton::clicked, this, &TAutoUpdatePage::btnInstallNewVersionClick);

    // Places a caption at top and its bar 19 pixels lower: a top of 222 puts the download bar at
    // 241.
    const auto addProgress = [this](const char* labelName, const QString& caption, const char* barName, int top) {
        CreateLabel(labelName, caption, 6, top)->setEnabled(false);
        auto* bar = new QProgressBar(this);
        bar->setObjectName(QString::fromLatin1(barName));
        bar->setTextVisible(false);
        bar->setValue(0);
        bar->setEnabled(false);
        // The bar shows no text, so this name is what describes it to assistive tools. "Download:"
        // becomes "Download"; a caption without a colon is used unchanged.
        bar->setAccessibleName(caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption);
        Anchor(bar, QRect(6, top + 19, 413, 17), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    };
    addProgress("lblDownloadProgress", QStringLiteral("Download:"), "prbDownloadProgress", 222);
    addProgress("lblInstallProgress", QStringLiteral("Installation:"), "prbInstallProgress", 264);
}

void TAutoUpdatePage::Load(const TTabulonSettings& settings)
{
    rgAutoUpdateOptions->SetItemIndex(settings.AutoUpdateOptions);
}

void TAutoUpdatePage::Store(TTabulonSettings& settings) const
{
    // The five items have the indexes 0 to 4, which fit the cast to one byte.
    settings.AutoUpdateOptions = std::uint8_t(rgAutoUpdateOptions->ItemIndex());
}

void TAutoUpdatePage::btnCheckNewVersionClick()
{
    // Looking for new versions is not offered; the button is there to be seen.
}

void TAutoUpdatePage::btnInstallNewVersionClick()
{
    // Nothing is ever downloaded that could be installed.
}
