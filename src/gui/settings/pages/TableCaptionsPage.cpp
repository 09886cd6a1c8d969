#include "gui/settings/pages/TableCaptionsPage.h"

#include "core/settings/TabulonSettings.h"
#include "gui/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QFrame>
#include <QRadioButton>

namespace {

const QStringList kGroupNamesItems = {
    QStringLiteral("Keine Beschriftung für die Namen der Gruppen anzeigen"),
    QStringLiteral("CAS-Beschriftung nach dem Kurzperiodensystem benutzen (I A, II A, III B ...)"),
    QStringLiteral("Alte IUPAC-Beschriftung nach dem Langperiodensystem (I A, II A, III A, ...)"),
    QStringLiteral("Neue Beschriftung nach aktueller IUPAC-Konvention benutzen (1, 2, ...)"),
    QStringLiteral("Umschalten per Klick auf die Gruppennamen"),
};

struct Placement {
    const char* name;
    const char* caption;
    QRect rect;
};

// In the panel's order; the Tag of each is its position counted from 1.
const Placement kPlacements[] = {
    {"rbShowPeriodShellLeft", "Beides auf der linken Seite anzeigen", {5, 9, 193, 17}},
    {"rbShowPeriodLeft", "Nur die Periode links anzeigen", {5, 30, 193, 17}},
    {"rbShowShellLeft", "Nur die Schale links anzeigen", {5, 52, 193, 17}},
    {"rbShowPeriodShellRight", "Beides auf der rechten Seite anzeigen", {202, 9, 202, 17}},
    {"rbShowPeriodRight", "Nur die Periode rechts anzeigen", {202, 30, 202, 17}},
    {"rbShowShellRight", "Nur die Schale rechts anzeigen", {202, 52, 202, 17}},
};

}

TTableCaptionsPage::TTableCaptionsPage(QWidget* parent) : TSettingsPage("pnlTableCaptions", parent)
{
    rgGroupNames = CreateRadioGroup("rgGroupNames", QStringLiteral("Beschriftung der Gruppen"), kGroupNamesItems,
                                    QRect(6, 5, 413, 140));

    pnlShowPeriods = new QFrame(this);
    pnlShowPeriods->setObjectName(QStringLiteral("pnlShowPeriods"));
    pnlShowPeriods->setFrameStyle(QFrame::Box | QFrame::Sunken);
    setBackground(pnlShowPeriods, kPageColor);
    pnlShowPeriods->hide();
    Anchor(pnlShowPeriods, QRect(6, 159, 413, 80), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    // The buttons' places count from the panel's outer edge, the layout's from inside its border.
    new TAnchorLayout(pnlShowPeriods, pnlShowPeriods->contentsRect().size());
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const Placement& placement = kPlacements[i];
        m_placements[i] = CreateRadioButton(pnlShowPeriods, placement.name, QString::fromUtf8(placement.caption),
                                            placement.rect);
        SetTag(m_placements[i], int(i) + 1);
    }

    // Lies over the panel's top edge like a group caption, on an opaque
    // background that hides the edge behind its text.
    chbShowPeriods = CreateCheckBox("chbShowPeriods", QStringLiteral("Perioden und Schalen als Beschriftung anzeigen"),
                                    QRect(14, 151, 245, 17));
    setBackground(chbShowPeriods, kPageColor);
    chbShowPeriods->raise();
    connect(chbShowPeriods, &QCheckBox::toggled, this, &TTableCaptionsPage::chbShowPeriodsClick);
}

void TTableCaptionsPage::Load(const TTabulonSettings& settings)
{
    rgGroupNames->SetItemIndex(settings.GroupNames);
    chbShowPeriods->setChecked(settings.ShowPeriods != 0);
    // Sibling radio buttons refuse to clear the last tick, so each is cleared on its own.
    for (QRadioButton* button : m_placements) {
        button->setAutoExclusive(false);
        button->setChecked(Tag(button) == settings.ShowPeriods);
        button->setAutoExclusive(true);
    }
}

void TTableCaptionsPage::Store(TTabulonSettings& settings) const
{
    if (chbShowPeriods->isChecked()) {
        // A tick without a chosen placement leaves the value as it was.
        for (const QRadioButton* button : m_placements)
            if (button->isChecked())
                settings.ShowPeriods = std::uint8_t(Tag(button));
    } else {
        settings.ShowPeriods = 0;
    }
    settings.GroupNames = std::uint8_t(rgGroupNames->ItemIndex());
}

void TTableCaptionsPage::chbShowPeriodsClick()
{
    pnlShowPeriods->setVisible(chbShowPeriods->isChecked());
}
