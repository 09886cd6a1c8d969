#include "app/MainWindow.h"
#include "app/WidgetDetailsPopup.h"
#include "platform/Fonts.h"
#include "settings/SettingsDialog.h"
#include "settings/TabulonSettings.h"
#include "views/BrowserWindow.h"
#include "views/HintForm.h"
#include "views/ImageBrowser.h"

#include <QApplication>
#include <QFont>
#include <QUrl>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabulon"));
    registerApplicationFonts();
    QApplication::setFont(QFont(windowFontFamily(), 8));

    // The windows of the program, in the order they are created. Only the main
    // window is shown; the others appear when they are asked for.
    TfrmMain frmMain;
    TfrmHintForm frmHintForm;
    TWidgetDetailsPopup hintPopup(&frmHintForm, [&frmHintForm](TChemicalElement* element) {
        frmHintForm.LoadElement(element);
    });
    frmMain.SetHintForm(&hintPopup);
    TfrmImageBrowser frmImageBrowser(&frmMain);
    frmHintForm.SetImageBrowser(&frmImageBrowser);
    // Never shown: every opening of the settings creates a dialog of its own.
    TfrmSettingsDialog frmSettingsDialog(nullptr, nullptr);
    TfrmBrowserWindow frmBrowserWindow(&frmMain);
    frmMain.SetBrowserWindow(&frmBrowserWindow);
    frmHintForm.SetLinkOpener([&](TElementLink link, TChemicalElement& element) {
        frmBrowserWindow.OpenElementLink(
            QUrl(TfrmHintForm::DefaultLinkAddress(link, element, frmMain.Settings->WikipediaPrintView)));
    });

    frmMain.show();
    return QApplication::exec();
}
