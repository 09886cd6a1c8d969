// The main window's side of the settings: applying them, keeping them
// between runs, the toolbar's draw options and where links go.
#include "gui/app/MainWindow.h"

#include "core/platform/SafeFile.h"
#include "core/platform/ShellOpen.h"
#include "core/settings/SettingsEffects.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/ColoringBar.h"
#include "gui/app/PaintBox.h"
#include "gui/views/BrowserWindow.h"
#include "gui/widgets/AddressCopy.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include <cstdio>

// The table takes the settings before the coloring bar does, and both read the same record, so
// they agree.
void TfrmMain::ApplySettings()
{
    if (Table)
        ApplyTableSettings(*Table, *Settings);
    pnlColoring->setColoring(ColoringFromSettings(*Settings));
    PlaceColoringBar();
    // A confirmed dialog stores at least the slider's 50 ms; a kept file
    // without a usable delay must not make the timer spin.
    if (Settings->HintFormDelay > 0) {
        // The running timer takes the delay at once. The copy kept beside it replaces the built-in
        // interval in pbTableMouseEnter, each time the pointer comes back to the table.
        tmrHintTimer->setInterval(Settings->HintFormDelay);
        m_confirmedHintDelay = Settings->HintFormDelay;
    }
    // A stored value that yields no edition leaves the edition on show as it is.
    if (const auto edition = dataEditionOf(Settings->DataEdition))
        ShowDataEdition(*edition);
    // Only the arrow is set here; the hand returns when pbTableMouseMove next highlights a cell
    // with links enabled.
    if (!LinksEnabled())
        pbTable->setCursor(Qt::ArrowCursor);
    emit SettingsApplied();
    pbTable->update();
}

void TfrmMain::chbDrawOptionsClick()
{
    if (!Table)
        return;
    // Starting from the table's current style keeps whatever else it holds besides these two
    // choices.
    TCellStyle style = Table->CellStyle();
    style.ShowNames = chbFullName->isChecked();
    style.ShowMasses = chbAtomicMass->isChecked();
    // A call that changes nothing ends here, without a repaint.
    if (style == Table->CellStyle())
        return;
    Table->SetCellStyle(style);
    pbTable->update();
}

void TfrmMain::pnlColoringChange(const TTableColoring& coloring)
{
    // The choice goes into the settings first, so that a later KeepColoring writes it.
    Settings->ColorBy = std::uint8_t(coloring.By);
    Settings->StateTemperature = coloring.StateTemperature;
    Settings->DiscoveredUntil = coloring.DiscoveredUntil;
    if (Table)
        Table->SetColoring(coloring);
    // The controls beside the choice may need a second row.
    PlaceColoringBar();
    // Starting a running timer begins its interval anew, so a quick series of changes keeps
    // putting the timeout off.
    if (Settings->Persist)
        tmrKeepColoring->start();
    pbTable->update();
}

void TfrmMain::KeepColoring()
{
    // Asked again, since the setting can be switched off between a change of the coloring and this
    // call.
    if (!Settings->Persist)
        return;
    QString error;
    // The whole settings are written, not just the coloring. If that fails, the coloring stays in
    // effect for this run.
    if (!TSettingsStore().Save(*Settings, &error)) {
        std::fprintf(stderr, "Tabulon: %s\n", qUtf8Printable(escapedControls(error)));
        QMessageBox::warning(this, QStringLiteral("Tabulon"), error);
    }
}

void TfrmMain::lblFullNameClick()
{
    chbFullName->toggle();
    chbDrawOptionsClick();
}

void TfrmMain::lblAtomicMassClick()
{
    chbAtomicMass->toggle();
    chbDrawOptionsClick();
}

void TfrmMain::LoadKeptSettings()
{
    const TSettingsStore store;
    const TSettingsStore::Loading loading = store.Load(*Settings);
    reportSettingsWarnings(store.path(), loading.warnings);
    // Warnings are reported whatever the result, but only a successful load is applied to the
    // window.
    m_keptSettingsLoaded = loading.result == TSettingsStore::LoadResult::Loaded;
    if (m_keptSettingsLoaded)
        ApplySettings();
}

// With Persist on, the choice is saved; with it off, settings kept before are removed; with
// neither, the store is untouched and the result is true. The chosen settings are not applied
// here, so the caller must do that, and only after true.
bool TfrmMain::KeepSettings(const TTabulonSettings& chosen, bool keptBefore, QWidget* dialog)
{
    const TSettingsStore store;
    QString error;
    bool done = true;
    if (chosen.Persist)
        done = store.Save(chosen, &error);
    else if (keptBefore)
        done = store.Remove(&error);
    if (!done) {
        std::fprintf(stderr, "Tabulon: %s\n", qUtf8Printable(escapedControls(error)));
        QMessageBox::warning(dialog ? dialog : this, QStringLiteral("Tabulon"),
                             error + QStringLiteral("\n\nDie Einstellungen wurden nicht übernommen."));
    }
    return done;
}

bool TfrmMain::LinksEnabled() const
{
    // Clipboard and Blocked count as enabled too, because a click still does something there: it
    // copies the address or shows a notice.
    return LinkTarget(TLinkKind::Element, Settings->InternalLinkOptions, Settings->BlockInternet) != TLinkTarget::Nowhere;
}

void TfrmMain::OpenLink(const QUrl& address, bool elementLink)
{
    if (address.isEmpty())
        return;
    const TLinkKind kind = elementLink ? TLinkKind::Element : TLinkKind::Overview;
    switch (LinkTarget(kind, Settings->InternalLinkOptions, Settings->BlockInternet)) {
    case TLinkTarget::BrowserWindow:
        // Without a browser window of its own, the program hands the address to the system
        // instead.
        if (m_browserWindow) {
            m_browserWindow->OpenElementLink(address);
            break;
        }
        shellOpen(address);
        break;
    case TLinkTarget::DefaultBrowser:
        shellOpen(address);
        break;
    case TLinkTarget::Clipboard:
        CopyAddressWithNotice(address, this);
        break;
    case TLinkTarget::Blocked:
        QMessageBox::information(this, QStringLiteral("Tabulon"),
                                 QStringLiteral("Zugriffe auf das Internet sind in den Einstellungen gesperrt."));
        break;
    case TLinkTarget::Nowhere:
        break;
    }
}
