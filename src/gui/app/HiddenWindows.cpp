/*
 * Creates the popup and three child windows of the main window, then gives the main window its
 * ways to reach them: pointers and the popup's actions. From then on SettingsApplied drives
 * FollowSettings, which passes the link rules on to the popup and the browser window. The
 * destructor makes the main window let go of both while the popup still exists.
 */
#include "gui/app/HiddenWindows.h"

#include "core/settings/TabulonSettings.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"

#include <QUrl>

// Members are built in the order the class declares them: the form comes before the popup that
// uses it and so also outlives it. The callback looks up frmBrowserWindow when it runs, so it must
// not be called before that last member is built.
THiddenWindows::THiddenWindows(TfrmMain& frmMain)
    : m_frmMain(&frmMain),
      frmHintForm(std::make_unique<TfrmHintForm>()),
      m_hintPopup(std::make_unique<TWidgetDetailsPopup>(frmHintForm.get(),
                                                        [this, form = frmHintForm.get()](TChemicalElement* element) {
                                                            form->LoadElement(element);
                                                            if (frmBrowserWindow)
                                                                frmBrowserWindow->ElementRested(element);
                                                        })),
      frmImageBrowser(new TfrmImageBrowser(&frmMain)),
      frmSettingsDialog(new TfrmSettingsDialog(&frmMain, nullptr, TPageBuilding::WhenShown)),
      frmBrowserWindow(new TfrmBrowserWindow(&frmMain))
{
    frmMain.SetHintForm(m_hintPopup.get(), frmHintForm.get());
    frmHintForm->SetImageBrowser(frmImageBrowser);
    frmMain.SetBrowserWindow(frmBrowserWindow);
    // Settings and data edition are read at each opening, so later changes count. Without a table
    // the standard edition is taken.
    frmHintForm->SetLinkOpener([this](TElementLink link, TChemicalElement& element) {
        if (m_frmMain)
            m_frmMain->OpenLink(QUrl(TfrmHintForm::DefaultLinkAddress(
                                    link, element, m_frmMain->settings().WikipediaPrintView,
                                    m_frmMain->table() ? m_frmMain->table()->Edition() : TDataEdition::Standard)),
                                true);
    });
    frmMain.SetDetailsActions([this](TDetailsAction action) {
        switch (action) {
        case TDetailsAction::Article:
            frmHintForm->lblDetailsWikipediaClick();
            break;
        case TDetailsAction::Video:
            frmHintForm->lblVideoClick();
            break;
        case TDetailsAction::Pictures:
            if (frmHintForm->ThumbnailClickable())
                frmHintForm->imgElementClick();
            break;
        }
    });
    // Settings kept from an earlier run were applied before these windows
    // existed; the popup takes the size and colour it had when they were kept.
    if (frmMain.KeptSettingsLoaded()) {
        const TTabulonSettings& settings = frmMain.settings();
        frmHintForm->SetColor(settings.HintFormColor);
        // A kept height of 0 or less counts as none: 300 by 0 gives a width of 300 and the form's
        // own design height.
        frmHintForm->SetDesignSize(
            QSize(settings.HintFormWidth,
                  settings.HintFormHeight > 0 ? settings.HintFormHeight : frmHintForm->DesignSize().height()));
    }
    FollowSettings();
    // With the form as context the connection ends when the form is destroyed, so the lambda is
    // not called after the object it captures is gone.
    QObject::connect(&frmMain, &TfrmMain::SettingsApplied, frmHintForm.get(), [this] { FollowSettings(); });
}

void THiddenWindows::FollowSettings()
{
    if (!m_frmMain)
        return;
    const TTabulonSettings& settings = m_frmMain->settings();
    const TLinkTarget elementLinks = LinkTarget(TLinkKind::Element, settings.InternalLinkOptions, settings.BlockInternet);
    frmHintForm->SetLinksEnabled(elementLinks != TLinkTarget::Nowhere);
    if (frmBrowserWindow) {
        frmBrowserWindow->SetElementLinksOpenHere(elementLinks == TLinkTarget::BrowserWindow);
        // A stored value that yields no option counts as NotChosen.
        frmBrowserWindow->SetBrowserLinkOption(
            browserLinkOptionOf(settings.BrowserLinkOptions).value_or(TBrowserLinkOption::NotChosen));
        frmBrowserWindow->SetInternetBlocked(settings.BlockInternet);
    }
}

THiddenWindows::~THiddenWindows()
{
    // Null once the main window is gone. SetHintForm(nullptr) also detaches the popup from the
    // table, before this object destroys it.
    if (m_frmMain) {
        m_frmMain->SetHintForm(nullptr);
        m_frmMain->SetBrowserWindow(nullptr);
    }
}
