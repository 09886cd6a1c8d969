/*
 * Offers the choice of the element data edition and a check box for the colour legend, and
 * exchanges both with the settings record. The edition is stored as the item's index, so the
 * captions must follow the enumeration. A value that matches no edition leaves the group without a
 * choice, and Store then passes over that field.
 */
#include "gui/settings/pages/ViewPage.h"

#include "core/data/DataEdition.h"
#include "core/settings/TabulonSettings.h"
#include "gui/widgets/RadioGroup.h"

#include <QCheckBox>

namespace {

// Also positions the check box below the group: 5 + 58 + 6 puts it at 69.
constexpr int kDataEditionHeight = 58;

// In the order of TDataEdition.
const QStringList kDataEditionItems = {
    QStringLiteral("Stand des Periodensystems von 2009 (Standard)"),
    QStringLiteral("Aktueller Stand (IUPAC-Namen bis Oganesson, Atommassen 2021)"),
};

}

TViewPage::TViewPage(QWidget* parent) : TSettingsPage("pnlView", parent)
{
    rgDataEdition = CreateRadioGroup("rgDataEdition", QStringLiteral("Elementdaten"), kDataEditionItems,
                                     QRect(6, 5, 413, kDataEditionHeight));
    chbShowLegend = CreateCheckBox("chbShowLegend", QStringLiteral("Farblegende anzeigen"),
                                   QRect(6, 5 + kDataEditionHeight + 6, 413, 17));
}

void TViewPage::Load(const TTabulonSettings& settings)
{
    // A stored value that names no edition shows no choice and is kept.
    rgDataEdition->SetItemIndex(dataEditionOf(settings.DataEdition) ? int(settings.DataEdition) : -1);
    chbShowLegend->setChecked(settings.ShowLegend);
}

void TViewPage::Store(TTabulonSettings& settings) const
{
    // Without this test an index of -1 would be cast to 255 and replace the stored value.
    if (rgDataEdition->ItemIndex() >= 0)
        settings.DataEdition = std::uint8_t(rgDataEdition->ItemIndex());
    settings.ShowLegend = chbShowLegend->isChecked();
}
