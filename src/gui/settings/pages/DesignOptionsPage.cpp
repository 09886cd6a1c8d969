/*
 * Fills a page with short texts about the display settings and puts a link below each that leads
 * to the matching page. The links share one handler and differ by their Tag, a tree node index,
 * which the handler passes to the callback given to the constructor. The page edits no setting
 * itself.
 */
#include "gui/settings/pages/DesignOptionsPage.h"

// The callback is kept for the life of the page and called without a check, so it must not be
// empty and whatever it refers to has to live as long as the page can be clicked.
TDesignOptionsPage::TDesignOptionsPage(QWidget* parent, std::function<void(int node)> selectNode)
    : TSettingsPage("pnlDesignOptions", parent), m_selectNode(std::move(selectNode))
{
    const auto link = [this](QObject* sender) { lblDesignOptionsLinkClick(sender); };
    CreateWrappingLabel("lblDesignOptions",
        QStringLiteral("Die Darstellung des Programms kann auf verschiedene Art und Weise angepasst werden. "
                       "Meistens sollten die Standardeinstellungen ausreichen."),
        QRect(6, 5, 413, 28));
    CreateWrappingLabel("lblDesignOptionsCaptions",
        QStringLiteral("Anpassung der Beschriftung: Es kann eingestellt werden, ob die alten Gruppenbezeichnungen "
                       "oder die neuen verwendet werden sollen. Außerdem kann die Perioden- und "
                       "Schalenbeschriftung am linken Rand ausgeblendet werden."),
        QRect(6, 49, 413, 41));
    // The tags 1 to 4 have to agree with the order of the nodes in the tree. If a node is inserted
    // before one of these pages, the numbers here must move with it, or the link opens the wrong
    // page.
    SetTag(CreateLink("lblDesignOptionsCaptionsLink", QStringLiteral("Beschriftung des Periodensystems anpassen"),
                      6, 96, link), 1);
    CreateWrappingLabel("lblDesignOptionsElements",
        QStringLiteral("Anpassung der Elemente: Die darzustellenden Details und Anpassung der Schriftart in der "
                       "Anzeige des Periodensystems kann eingestellt werden."),
        QRect(6, 125, 413, 28));
    SetTag(CreateLink("lblDesignOptionsElementsLink", QStringLiteral("Darstellung der einzelnen Elemente festlegen"),
                      6, 159, link), 2);
    CreateWrappingLabel("lblDesignOptionsColors",
        QStringLiteral("Anpassung der Farben: Es können die Farben der verschiedenen Gruppen des Periodensystems "
                       "selbst festgelegt werden, ebenso die Hintergrundfarbe."),
        QRect(6, 188, 413, 28));
    SetTag(CreateLink("lblDesignOptionsColorsLink", QStringLiteral("Farben des Periodensystems anpassen"), 6, 222,
                      link), 3);
    CreateWrappingLabel("lblDesignOptionsPopup",
        QStringLiteral("Anpassung des Popupfensters: Die Farbe und Größe des Popupfensters mit Details zu den "
                       "Elementen kann festgelegt werden."),
        QRect(6, 251, 413, 28));
    SetTag(CreateLink("lblDesignOptionsPopupLink", QStringLiteral("Das Aussehen des Popupfensters anpassen"), 6, 285,
                      link), 4);
}

void TDesignOptionsPage::lblDesignOptionsLinkClick(QObject* sender)
{
    // A link's Tag is the index of the tree node it leads to.
    m_selectNode(Tag(sender));
}
