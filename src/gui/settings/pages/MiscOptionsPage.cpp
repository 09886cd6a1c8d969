/*
 * Describes two other pages in wrapping texts, each followed by a link that leads to its page, and
 * offers the check box for the Persist flag. A click on either link ends in the same handler,
 * which adds the link's Tag to this page's node index and hands the sum to the callback from the
 * constructor. Load and Store deal with the flag alone.
 */
#include "gui/settings/pages/MiscOptionsPage.h"

#include "core/settings/TabulonSettings.h"

#include <QCheckBox>

TMiscOptionsPage::TMiscOptionsPage(QWidget* parent, std::function<void(int node)> selectNode)
    : TSettingsPage("pnlMiscOptions", parent), m_selectNode(std::move(selectNode))
{
    // Both links share this handler and differ only by Tag. A link without one would read as 0 and
    // select node 6, this page itself.
    const auto link = [this](QObject* sender) { lblMiscOptionsLinkClick(sender); };
    CreateWrappingLabel("lblMiscOptionsAutoUpdateOptions",
        QStringLiteral("Anpassung der Optionen für automatische Updates: Hier kann eingestellt werden ob nach "
                       "Updates gesucht werden soll, ob diese heruntergeladen werden sollen und wann nach der "
                       "Installation gefragt werden soll."),
        QRect(6, 5, 413, 41));
    SetTag(CreateLink("lblMiscOptionsAutoUpdateOptionsLink",
                      QStringLiteral("Anpassung der Optionen für automatische Updates"), 6, 52, link), 1);
    CreateWrappingLabel("lblMiscOptionsLinkOptions",
        QStringLiteral("Anpassung der Behandlung der Internetlinks im Programm: Einstellungen zur Reaktion auf "
                       "Klicks auf Internetlinks. Diese können im internen Browser oder im Standardbrowser oder "
                       "gar nicht geöffnet werden."),
        QRect(6, 81, 413, 41));
    SetTag(CreateLink("lblMiscOptionsLinkOptionsLink",
                      QStringLiteral("Anpassung der Behandlung der Internetlinks im Programm"), 6, 128, link), 2);
    chbPersistSettings = CreateCheckBox("chbPersistSettings", QStringLiteral("Einstellungen dauerhaft speichern"),
                                        QRect(6, 157, 413, 17));
}

void TMiscOptionsPage::Load(const TTabulonSettings& settings)
{
    chbPersistSettings->setChecked(settings.Persist);
}

void TMiscOptionsPage::Store(TTabulonSettings& settings) const
{
    settings.Persist = chbPersistSettings->isChecked();
}

void TMiscOptionsPage::lblMiscOptionsLinkClick(QObject* sender)
{
    // Tag 1 gives node 7 and Tag 2 gives node 8, so the tree must keep those two pages right
    // behind this one, in the order of the links.
    m_selectNode(Tag(sender) + kNode);
}
