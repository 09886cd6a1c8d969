#include "app/MainWindow.h"
#include "app/WidgetDetailsPopup.h"
#include "platform/Fonts.h"
#include "views/BrowserWindow.h"
#include "views/HintForm.h"
#include "views/ImageBrowser.h"

#include <QApplication>
#include <QFont>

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
    TfrmBrowserWindow frmBrowserWindow(&frmMain);
    frmMain.SetBrowserWindow(&frmBrowserWindow);

    frmMain.show();
    return QApplication::exec();
}
