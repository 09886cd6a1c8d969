#include "core/data/ChemicalElement.h"
#include "core/platform/ImageCanvas.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "DialogControls.h"
#include "FakeChoosers.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/HintForm.h"
#include "gui/widgets/ColorBox.h"
#include "gui/widgets/RadioGroup.h"
#include "gui/widgets/WindowFader.h"
#include "support/ScopedSeam.h"
#include "TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPropertyAnimation>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kBismut = 83;

class SettingsDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        canvas = new ImageCanvas;
        table = new TPerodicTable(canvas, clBtnFace, loBuiltIn);
    }
    static void TearDownTestSuite()
    {
        delete table;
        delete canvas;
    }
    void SetUp() override
    {
        popup = std::make_unique<TfrmHintForm>();
        // Filled with bismuth already, the popup keeps its layout (with or
        // without a thumbnail) when the dialog fills it with its preview copy.
        popup->LoadElement(table->GetElement(kBismut));
    }
    void TearDown() override
    {
        if (dialog)
            control<QPushButton>(dialog, "btnCancel")->click();
        flushDeletes();
    }

    // Opens the dialog the way the settings icon does, but without a modal loop.
    TfrmSettingsDialog* Open()
    {
        EXPECT_FALSE(dialog) << "the previous dialog is still open";
        dialog = new TfrmSettingsDialog(nullptr, popup.get());
        dialog->SetPreviewElement(table->GetElement(kBismut));
        dialog->LoadSettings(settings);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        return dialog;
    }
    void Confirm()
    {
        control<QPushButton>(dialog, "btnOk")->click();
        flushDeletes();
        EXPECT_FALSE(dialog) << "the dialog frees itself when it closes";
    }
    void Cancel()
    {
        control<QPushButton>(dialog, "btnCancel")->click();
        flushDeletes();
        EXPECT_FALSE(dialog) << "the dialog frees itself when it closes";
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QWidget* VisiblePage() const
    {
        QWidget* shown = nullptr;
        for (QWidget* page : control<QWidget>(dialog, "pnlPages")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (page->isVisible()) {
                EXPECT_EQ(shown, nullptr) << "two pages shown";
                shown = page;
            }
        }
        return shown;
    }
    // Chooses a colour from the list as the user would.
    static void Choose(TColorBox* box, TColor color)
    {
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).toUInt() == color && box->itemText(i) != QStringLiteral("Benutzerdefiniert...")) {
                box->setCurrentIndex(i);
                emit box->activated(i);
                return;
            }
        }
        ADD_FAILURE() << "colour not listed";
    }

    inline static ImageCanvas* canvas = nullptr;
    inline static TPerodicTable* table = nullptr;
    FakeChoosers choosers;
    const ScopedSeam<ChooserDialogs> chooserGuard{setChooserDialogs, &choosers};
    std::unique_ptr<TfrmHintForm> popup;
    TTabulonSettings settings;
    QPointer<TfrmSettingsDialog> dialog;
};

TEST_F(SettingsDialog, FirstOpeningShowsTheDefaults)
{
    // Neither size slider moves from its starting position, so the popup keeps
    // the size it had; the delay slider is clamped up to 50 and does move.
    popup->resize(250, popup->height());
    const int popupHeight = popup->height();
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(VisiblePage(), control<QWidget>(dialog, "pnlDesignOptions"));
    EXPECT_EQ(dialog->NodeIndex(control<QTreeWidget>(dialog, "trvNavigation")->currentItem()), 0);

    EXPECT_EQ(control<TRadioGroup>(dialog, "rgGroupNames")->ItemIndex(), 0);
    EXPECT_FALSE(control<QCheckBox>(dialog, "chbShowPeriods")->isChecked());
    EXPECT_FALSE(control<QWidget>(dialog, "pnlShowPeriods")->isVisibleTo(control<QWidget>(dialog, "pnlTableCaptions")));
    for (QRadioButton* button : control<QWidget>(dialog, "pnlShowPeriods")->findChildren<QRadioButton*>())
        EXPECT_FALSE(button->isChecked()) << button->objectName().toStdString();
    for (int i = 0; i < control<QListWidget>(dialog, "clbDetails")->count(); ++i)
        EXPECT_EQ(control<QListWidget>(dialog, "clbDetails")->item(i)->checkState(), Qt::Unchecked) << i;
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->text(), QStringLiteral("Tahoma, Größe 8"));
    EXPECT_TRUE(control<QRadioButton>(dialog, "rbResizeFont")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbNoFontResizeCut")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbNoFontResizeHide")->isChecked());

    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormWidth")->value(), 220);
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormHeight")->value(), 335);
    EXPECT_EQ(popup->width(), 250);
    EXPECT_EQ(popup->height(), popupHeight);
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormDelay")->value(), 50);
    EXPECT_EQ(control<QLabel>(dialog, "lblHintFormDelayValue")->text(), QStringLiteral("100 Millisekunden"));
    EXPECT_EQ(popup->Color(), TColor(0xFFFFEA));

    EXPECT_EQ(control<TRadioGroup>(dialog, "rgAutoUpdateOptions")->ItemIndex(), 4);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgAutoUpdateOptions")->Button(4)->text(), QStringLiteral("Nicht automatisch nach Updates suchen"));
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgInternalLinkOptions")->ItemIndex(), 0);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgBrowserLinkOptions")->ItemIndex(), -1);
    EXPECT_FALSE(control<QCheckBox>(dialog, "chbWikipediaPrintView")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, "chbBlockInternet")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "chbShowLegend")->isChecked());
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowLegend")->text(), QStringLiteral("Farblegende anzeigen"));

    // The swatches show the cells' colours, and every colour box opens on
    // its swatch's colour, the popup's box on the popup's.
    for (int r = 0; r < TColorsPage::kColorRows; ++r) {
        EXPECT_EQ(TColorsPage::SwatchColor(swatch(dialog, int(std::size_t(r)))),
                  TTabulonSettings::DefaultColors()[std::size_t(r)]) << r;
        EXPECT_EQ(colorBox(dialog, r)->Selected(), TTabulonSettings::DefaultColors()[std::size_t(r)]) << r;
    }
    EXPECT_EQ(control<TColorBox>(dialog, "cobHintFormColor")->Selected(), TColor(0xFFFFEA));

    EXPECT_EQ(control<QLabel>(dialog, "lblInstalledVersion")->text(), QStringLiteral("1.0"));
    EXPECT_EQ(control<QLabel>(dialog, "lblCurrentServerVersion")->text(), QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(control<QPushButton>(dialog, "btnInstallNewVersion")->isEnabled());
    EXPECT_FALSE(control<QProgressBar>(dialog, "prbDownloadProgress")->isEnabled());
    EXPECT_FALSE(control<QProgressBar>(dialog, "prbInstallProgress")->isEnabled());
}

TEST_F(SettingsDialog, WindowAndControlsSitWhereTheyBelong)
{
    Open();
    EXPECT_EQ(dialog->size(), QSize(579, 358));
    EXPECT_EQ(control<QTreeWidget>(dialog, "trvNavigation")->width(), 150);
    EXPECT_EQ(control<QWidget>(dialog, "pnlButtons")->geometry(), QRect(0, 318, 579, 40));
    EXPECT_EQ(control<QPushButton>(dialog, "btnOk")->geometry(), QRect(290, 7, 138, 27));
    EXPECT_EQ(control<QPushButton>(dialog, "btnCancel")->geometry(), QRect(434, 7, 138, 27));
    EXPECT_EQ(control<QPushButton>(dialog, "btnOk")->text(), QStringLiteral("Einstellungen speichern"));
    EXPECT_EQ(control<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(control<QCheckBox>(dialog, "chbBlockInternet")->text(), QStringLiteral("Zugriffe auf das Internet komplett sperren"));
    for (QWidget* page : control<QWidget>(dialog, "pnlPages")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(page->size(), QSize(426, 318)) << page->objectName().toStdString();

    struct Place {
        const char* name;
        QRect rect;
    };
    const Place places[] = {
        {"rgGroupNames", {6, 5, 413, 140}},        {"trbHintFormHeight", {6, 82, 192, 28}},
        {"pnlShowPeriods", {6, 159, 413, 80}},     {"rbShowShellRight", {202, 52, 202, 17}},
        {"clbDetails", {6, 24, 267, 171}},         {"pbPreview", {279, 24, 140, 171}},
        {"btnSelectFont", {254, 201, 22, 19}},     {"rbNoFontResizeHide", {6, 270, 413, 17}},
        {"rbGrowFont", {6, 292, 413, 17}},
        {"rgDataEdition", {6, 5, 413, 58}},         {"chbShowLegend", {6, 69, 413, 17}},
        {"sttNonmetalsColors", {6, 278, 115, 15}}, {"cobNonmetalsColors", {136, 276, 137, 22}},
        {"trbHintFormDelay", {6, 211, 192, 28}},   {"cobHintFormColor", {13, 140, 182, 22}},
        {"scbHintForm", {204, 5, 215, 307}},       {"btnInstallNewVersion", {216, 189, 203, 25}},
        {"prbInstallProgress", {6, 283, 413, 17}}, {"rgBrowserLinkOptions", {6, 151, 413, 119}},
        {"chbWikipediaPrintView", {6, 276, 414, 17}},
    };
    for (const Place& place : places) {
        EXPECT_EQ(control(dialog, place.name)->geometry(), place.rect) << place.name;
    }
    // Check marks take more room here than the layout allowed for, so a check
    // box may grow to the right to show its whole caption.
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowPeriods")->pos(), QPoint(14, 151));
    EXPECT_GE(control<QCheckBox>(dialog, "chbShowPeriods")->width(), 245);
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowPeriods")->grab().toImage().pixelColor(control<QCheckBox>(dialog, "chbShowPeriods")->width() - 2, 1),
              QColor(Qt::white)) << "the page shows through the caption of the placement panel";
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowPeriods")->width(), qMax(245, control<QCheckBox>(dialog, "chbShowPeriods")->sizeHint().width()));
    // The links of the colour rows stand one pixel below their swatch, except in row 7.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblHalogensColors"))->pos(), QPoint(282, 83));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblMetalloidsColors"))->pos(), QPoint(282, 222));

    // The focus goes from the tree through the pages to the button bar.
    QList<QWidget*> chain;
    for (QWidget* w = control<QTreeWidget>(dialog, "trvNavigation"); chain.size() < 400; w = w->nextInFocusChain()) {
        if (w == control<QTreeWidget>(dialog, "trvNavigation") && !chain.isEmpty())
            break;
        chain.append(w);
    }
    EXPECT_LT(chain.indexOf(control<TRadioGroup>(dialog, "rgGroupNames")->Button(0)), chain.indexOf(control<QCheckBox>(dialog, "chbBlockInternet")));
    EXPECT_LT(chain.indexOf(control<QCheckBox>(dialog, "chbWikipediaPrintView")), chain.indexOf(control<QCheckBox>(dialog, "chbBlockInternet")));
    EXPECT_LT(chain.indexOf(control<QCheckBox>(dialog, "chbBlockInternet")), chain.indexOf(control<QPushButton>(dialog, "btnOk")));
    EXPECT_LT(chain.indexOf(control<QPushButton>(dialog, "btnOk")), chain.indexOf(control<QPushButton>(dialog, "btnCancel")));
}

TEST_F(SettingsDialog, ResizingKeepsTheAnchoredControlsOnTheirEdges)
{
    Open();
    dialog->resize(679, 408);
    EXPECT_EQ(control<QPushButton>(dialog, "btnCancel")->geometry(), QRect(534, 7, 138, 27));
    EXPECT_EQ(control<QWidget>(dialog, "pnlButtons")->geometry(), QRect(0, 368, 679, 40));
    EXPECT_EQ(control<QWidget>(dialog, "pnlElementDesign")->size(), QSize(526, 368));
    EXPECT_EQ(control<QWidget>(dialog, "pbPreview")->geometry(), QRect(279, 24, 240, 221));
    EXPECT_EQ(control<QListWidget>(dialog, "clbDetails")->geometry(), QRect(6, 24, 267, 221));
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->geometry(), QRect(254, 251, 22, 19));
    EXPECT_EQ(control<QRadioButton>(dialog, "rbResizeFont")->geometry(), QRect(6, 276, 513, 17));
    EXPECT_EQ(control<QRadioButton>(dialog, "rbGrowFont")->geometry(), QRect(6, 342, 513, 17));
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgDataEdition")->geometry(), QRect(6, 5, 513, 58));
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowLegend")->geometry(), QRect(6, 69, 413, 17));
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgGroupNames")->geometry(), QRect(6, 5, 513, 140));
    EXPECT_EQ(control<QScrollArea>(dialog, "scbHintForm")->geometry(), QRect(204, 5, 315, 357));
    EXPECT_EQ(control<QLabel>(dialog, "lblDesignOptions")->geometry(), QRect(6, 5, 513, 28));
    EXPECT_EQ(control<QCheckBox>(dialog, "chbWikipediaPrintView")->geometry(), QRect(6, 276, 414, 17));
    EXPECT_EQ(control<QTreeWidget>(dialog, "trvNavigation")->width(), 150);
    dialog->resize(100, 100);
    EXPECT_GE(control<QWidget>(dialog, "pnlElementDesign")->width(), 424);
    EXPECT_GE(control<QWidget>(dialog, "pnlElementDesign")->height(), 310);
}

TEST_F(SettingsDialog, NavigationTreeIsFullyExpandedAndCannotCollapse)
{
    Open();
    QTreeWidget* tree = control<QTreeWidget>(dialog, "trvNavigation");
    const char* const texts[] = {"Darstellungsoptionen", "Beschriftung", "Elemente",
                                 "Farben", "Popupfenster", "Ansicht", "Verschiedene Optionen",
                                 "Automatische Updates", "Internetlinks / Browser"};
    for (int i = 0; i < TfrmSettingsDialog::kPageCount; ++i) {
        QTreeWidgetItem* node = dialog->NodeAt(i);
        ASSERT_NE(node, nullptr) << i;
        EXPECT_EQ(node->text(0), QString::fromUtf8(texts[i]));
        EXPECT_EQ(node->parent() == nullptr, i == 0 || i == 6) << i;
    }
    EXPECT_EQ(dialog->NodeAt(9), nullptr);
    EXPECT_FALSE(tree->rootIsDecorated());
    EXPECT_EQ(tree->indentation(), 19);
    EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);

    QTreeWidgetItem* top = tree->topLevelItem(0);
    tree->collapseItem(top);
    EXPECT_TRUE(top->isExpanded());
    const QRect row = tree->visualItemRect(top);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(top->isExpanded());
    QTest::keyClick(tree, Qt::Key_Left);
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
}

TEST_F(SettingsDialog, EachNodeShowsItsPage)
{
    const char* const pages[] = {"pnlDesignOptions", "pnlTableCaptions", "pnlElementDesign", "pnlColors",
                                 "pnlPopupWindow",   "pnlView",          "pnlMiscOptions",   "pnlAutoUpdate",
                                 "pnlInternetlinks"};
    Open();
    for (int i = TfrmSettingsDialog::kPageCount - 1; i >= 0; --i) {
        control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(i));
        const QWidget* page = VisiblePage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QString::fromLatin1(pages[i]));
    }
    // Without a selected node the page stays.
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(nullptr);
    EXPECT_EQ(VisiblePage(), control<QWidget>(dialog, "pnlDesignOptions"));
}

TEST_F(SettingsDialog, OverviewLinksLeadToTheirNodes)
{
    const std::pair<const char*, const char*> links[] = {
        {"lblDesignOptionsCaptionsLink", "pnlTableCaptions"},
        {"lblDesignOptionsElementsLink", "pnlElementDesign"},
        {"lblDesignOptionsColorsLink", "pnlColors"},
        {"lblDesignOptionsPopupLink", "pnlPopupWindow"},
        {"lblMiscOptionsAutoUpdateOptionsLink", "pnlAutoUpdate"},
        {"lblMiscOptionsLinkOptionsLink", "pnlInternetlinks"},
    };
    Open();
    for (const auto& [linkName, pageName] : links) {
        auto* link = dialog->findChild<QLabel*>(QString::fromLatin1(linkName));
        ASSERT_NE(link, nullptr) << linkName;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << linkName;
        EXPECT_TRUE(link->font().underline()) << linkName;
        // Bring the link's own page to the front, then click it like the user.
        control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(link->parentWidget() == control<QWidget>(dialog, "pnlDesignOptions") ? 0 : 6));
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(VisiblePage()->objectName(), QString::fromLatin1(pageName)) << linkName;
    }
}

TEST_F(SettingsDialog, LinksAnswerTheKeyboard)
{
    Open();
    auto* tree = control<QTreeWidget>(dialog, "trvNavigation");
    QList<QWidget*> chain;
    for (QWidget* w = tree; !chain.contains(w); w = w->nextInFocusChain())
        chain.append(w);
    auto* checkAll = control<QLabel>(dialog, "lblCheckAllDetails");
    EXPECT_TRUE(checkAll->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(chain.contains(checkAll)) << "the Tab key reaches the links";

    tree->setCurrentItem(dialog->NodeAt(2));
    checkAll->setFocus();
    QTest::keyClick(checkAll, Qt::Key_Space);
    QListWidget* details = control<QListWidget>(dialog, "clbDetails");
    for (int i = 0; i < details->count(); ++i)
        EXPECT_EQ(details->item(i)->checkState(), Qt::Checked) << i;

    tree->setCurrentItem(dialog->NodeAt(0));
    QTest::keyClick(control(dialog, "lblDesignOptionsColorsLink"), Qt::Key_Return);
    EXPECT_EQ(VisiblePage(), control(dialog, "pnlColors"));
    EXPECT_TRUE(dialog->isVisible()) << "Enter on a link does not end the dialog";

    choosers.colors.push_back(QColor(10, 20, 30));
    QTest::keyClick(control(dialog, "lblHalogensColors"), Qt::Key_Space);
    EXPECT_EQ(TColorsPage::SwatchColor(swatch(dialog, 2)), rgbColor(10, 20, 30));
}

TEST_F(SettingsDialog, ConfirmingUnchangedStoresTheDialogsValues)
{
    Open();
    Confirm();
    EXPECT_EQ(settings.GroupNames, 0);
    EXPECT_EQ(settings.ShowPeriods, 0);
    EXPECT_EQ(settings.Details, 0);
    EXPECT_EQ(settings.FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(settings.FontSize, 0);
    EXPECT_EQ(settings.FontFit, 0);
    EXPECT_EQ(settings.HintFormWidth, popup->width());
    EXPECT_EQ(settings.HintFormHeight, popup->DesignSize().height());
    EXPECT_EQ(settings.HintFormColor, TColor(0xFFFFEA));
    EXPECT_EQ(settings.HintFormDelay, 50);
    EXPECT_EQ(settings.AutoUpdateOptions, 4);
    EXPECT_EQ(settings.InternalLinkOptions, 0);
    EXPECT_EQ(settings.BrowserLinkOptions, 0);
    EXPECT_FALSE(settings.WikipediaPrintView);
    EXPECT_EQ(settings.DataEdition, 0);
    EXPECT_EQ(settings.Colors, TTabulonSettings::DefaultColors());
}

// A record the dialog can show completely comes back unchanged from a
// confirmed opening.
struct RoundTripCase {
    const char* name;
    void (*fill)(TTabulonSettings& s);
};

void PrintTo(const RoundTripCase& c, std::ostream* out)
{
    *out << c.name;
}

class SettingsRoundTrip : public SettingsDialog, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SettingsRoundTrip, ConfirmingKeepsTheRecord)
{
    TTabulonSettings& s = settings;
    GetParam().fill(s);
    const TTabulonSettings before = s;
    Open();
    // The popup takes the sizes through the sliders only; at a narrow width
    // Bismut's values wrap, and the popup grows below the size it was given.
    EXPECT_EQ(popup->width(), before.HintFormWidth);
    EXPECT_EQ(popup->DesignSize().height(), before.HintFormHeight);
    EXPECT_GE(popup->height(), before.HintFormHeight);
    Confirm();
    EXPECT_EQ(s.GroupNames, before.GroupNames);
    EXPECT_EQ(s.ShowPeriods, before.ShowPeriods);
    EXPECT_EQ(s.Details, before.Details);
    EXPECT_EQ(s.FontName, before.FontName);
    EXPECT_EQ(s.FontSize, before.FontSize);
    EXPECT_EQ(s.FontFit, before.FontFit);
    EXPECT_EQ(s.Colors, before.Colors);
    EXPECT_EQ(s.HintFormWidth, before.HintFormWidth);
    EXPECT_EQ(s.HintFormHeight, before.HintFormHeight);
    EXPECT_EQ(s.HintFormColor, before.HintFormColor);
    EXPECT_EQ(s.HintFormDelay, before.HintFormDelay);
    EXPECT_EQ(s.AutoUpdateOptions, before.AutoUpdateOptions);
    EXPECT_EQ(s.InternalLinkOptions, before.InternalLinkOptions);
    EXPECT_EQ(s.BrowserLinkOptions, before.BrowserLinkOptions);
    EXPECT_EQ(s.WikipediaPrintView, before.WikipediaPrintView);
    EXPECT_EQ(s.ShowLegend, before.ShowLegend);
}

INSTANTIATE_TEST_SUITE_P(Records, SettingsRoundTrip, ::testing::Values(
    RoundTripCase{"PrintViewAndOwnColours", [](TTabulonSettings& s) {
        s.GroupNames = 3, s.ShowPeriods = 6, s.Details = 0x1FFF, s.FontName = QStringLiteral("Courier"), s.FontSize = 12;
        s.FontFit = 2, s.HintFormWidth = 300, s.HintFormHeight = 400, s.HintFormColor = 0x00FFFF, s.HintFormDelay = 300;
        s.AutoUpdateOptions = 0, s.InternalLinkOptions = 4, s.BrowserLinkOptions = 4, s.WikipediaPrintView = true;
        s.ShowLegend = false;
        s.SetColor(0, 0x123456), s.SetColor(9, kSystemColorFlag | 24);
    }},
    RoundTripCase{"ToggleByClickWithoutPrintView", [](TTabulonSettings& s) {
        s.GroupNames = 4, s.ShowPeriods = 1, s.Details = 0x0005, s.FontName = QStringLiteral("Tahoma"), s.FontSize = 8;
        s.FontFit = 1, s.HintFormWidth = 160, s.HintFormHeight = 350, s.HintFormColor = 0xFFFFFF, s.HintFormDelay = 120;
        s.AutoUpdateOptions = 2, s.InternalLinkOptions = 1, s.BrowserLinkOptions = 1, s.WikipediaPrintView = false;
    }},
    RoundTripCase{"TextsGrowWithTheCell", [](TTabulonSettings& s) {
        s.GroupNames = 1, s.ShowPeriods = 2, s.Details = 0x0021, s.FontName = QStringLiteral("Tahoma"), s.FontSize = 10;
        s.FontFit = 3, s.HintFormWidth = 220, s.HintFormHeight = 335, s.HintFormColor = 0xFFFFFF, s.HintFormDelay = 50;
    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialog, TheFourthFittingChoiceLetsTextsGrowWithTheCell)
{
    settings.FontFit = 3;
    Open();
    QRadioButton* grow = control<QRadioButton>(dialog, "rbGrowFont");
    ASSERT_NE(grow, nullptr);
    EXPECT_EQ(grow->text(), QStringLiteral("Schrift mit der Zellgröße wachsen lassen"));
    EXPECT_TRUE(grow->isChecked());
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbResizeFont")->isChecked());
    control<QRadioButton>(dialog, "rbResizeFont")->click();
    EXPECT_FALSE(grow->isChecked()) << "one group with the other three";
    grow->click();
    Confirm();
    EXPECT_EQ(settings.FontFit, 3);
}

TEST_F(SettingsDialog, GroupNamesToggleByClickIsShownAndKept)
{
    settings.GroupNames = kGroupNamesToggleByClick;
    Open();
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgGroupNames")->ItemIndex(), 4);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgGroupNames")->Button(4)->text(), QStringLiteral("Umschalten per Klick auf die Gruppennamen"));
    Confirm();
    EXPECT_EQ(settings.GroupNames, kGroupNamesToggleByClick);
}

struct ShowPeriodsCase {
    const char* name;
    std::uint8_t stored;
    bool tick;          // the tick the user leaves
    int placement;      // Tag of the placement button the user chooses, 0 for none
    std::uint8_t expected;
    bool tickedAfter;   // at the next opening
};

void PrintTo(const ShowPeriodsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ShowPeriods : public SettingsDialog, public ::testing::WithParamInterface<ShowPeriodsCase> {};

TEST_P(ShowPeriods, PlacementIsStoredAsTheDialogShowsIt)
{
    const ShowPeriodsCase& c = GetParam();
    settings.ShowPeriods = c.stored;
    Open();
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowPeriods")->isChecked(), c.stored != 0);
    EXPECT_EQ(control<QWidget>(dialog, "pnlShowPeriods")->isVisibleTo(control<QWidget>(dialog, "pnlTableCaptions")), c.stored != 0);
    for (QRadioButton* button : control<QWidget>(dialog, "pnlShowPeriods")->findChildren<QRadioButton*>())
        EXPECT_EQ(button->isChecked(), TSettingsPage::Tag(button) == c.stored);

    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(1));
    if (control<QCheckBox>(dialog, "chbShowPeriods")->isChecked() != c.tick)
        QTest::mouseClick(control<QCheckBox>(dialog, "chbShowPeriods"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(control<QWidget>(dialog, "pnlShowPeriods")->isVisible(), c.tick);
    for (QRadioButton* button : control<QWidget>(dialog, "pnlShowPeriods")->findChildren<QRadioButton*>())
        if (TSettingsPage::Tag(button) == c.placement)
            button->setChecked(true);
    Confirm();
    EXPECT_EQ(settings.ShowPeriods, c.expected);

    Open();
    EXPECT_EQ(control<QCheckBox>(dialog, "chbShowPeriods")->isChecked(), c.tickedAfter);
    EXPECT_EQ(control<QWidget>(dialog, "pnlShowPeriods")->isVisibleTo(control<QWidget>(dialog, "pnlTableCaptions")), c.tickedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowPeriods, ::testing::Values(
    ShowPeriodsCase{"TickWithoutPlacementStoresNothing", 0, true, 0, 0, false},
    ShowPeriodsCase{"TickAndPlacement", 0, true, 5, 5, true},
    ShowPeriodsCase{"KeptPlacement", 3, true, 0, 3, true},
    ShowPeriodsCase{"OtherPlacement", 3, true, 4, 4, true},
    ShowPeriodsCase{"ClearedTickStoresNoneDespitePlacement", 2, false, 0, 0, false},
    ShowPeriodsCase{"ClearedTickAfterChoosing", 0, false, 6, 0, false},
    // A value no button stands for shows the tick without a placement and survives.
    ShowPeriodsCase{"UnknownValueSurvives", 7, true, 0, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsDialog, WidthSliderResizesThePopupAndCancelKeepsTheRecord)
{
    Open();
    control<QSlider>(dialog, "trbHintFormWidth")->setValue(300);
    EXPECT_EQ(popup->width(), 300);
    Cancel();
    EXPECT_EQ(settings.HintFormWidth, 220);
    EXPECT_EQ(popup->width(), 300);

    Open();
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormWidth")->value(), 220);
    EXPECT_EQ(popup->width(), 300);
    Confirm();
    EXPECT_EQ(settings.HintFormWidth, 300);
}

TEST_F(SettingsDialog, HeightSliderResizesThePopup)
{
    Open();
    // The slider sets the size the popup is given; its properties make it taller.
    control<QSlider>(dialog, "trbHintFormHeight")->setValue(380);
    EXPECT_EQ(popup->DesignSize().height(), 380);
    control<QSlider>(dialog, "trbHintFormHeight")->setValue(1000);
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormHeight")->value(), 400);
    EXPECT_EQ(popup->DesignSize().height(), 400);
    EXPECT_GE(popup->height(), 400);
    Confirm();
    EXPECT_EQ(settings.HintFormHeight, 400);
}

TEST_F(SettingsDialog, PopupColourStaysUntilTheNextOpening)
{
    settings.HintFormColor = 0xFFFFEA;
    Open();
    Choose(control<TColorBox>(dialog, "cobHintFormColor"), 0x00FFFF);
    EXPECT_EQ(popup->Color(), TColor(0x00FFFF));
    Cancel();
    EXPECT_EQ(popup->Color(), TColor(0x00FFFF));
    EXPECT_EQ(settings.HintFormColor, TColor(0xFFFFEA));

    Open();
    EXPECT_EQ(popup->Color(), TColor(0xFFFFEA));
    EXPECT_EQ(control<TColorBox>(dialog, "cobHintFormColor")->Selected(), TColor(0xFFFFEA));
    choosers.colors.push_back(QColor(1, 2, 3));
    QTest::mouseClick(control<QLabel>(dialog, "lblHintFormColor"), Qt::LeftButton);
    EXPECT_EQ(choosers.colorInitials.back(), resolveColor(0xFFFFEA));
    EXPECT_EQ(popup->Color(), rgbColor(1, 2, 3));
    choosers.colors.push_back(std::nullopt);
    QTest::mouseClick(control<QLabel>(dialog, "lblHintFormColor"), Qt::LeftButton);
    EXPECT_EQ(popup->Color(), rgbColor(1, 2, 3));
    Confirm();
    EXPECT_EQ(settings.HintFormColor, rgbColor(1, 2, 3));
}

struct DelayCase {
    int position;
    int shown;
    const char* label;
};

void PrintTo(const DelayCase& c, std::ostream* out)
{
    *out << "position " << c.position;
}

class DelayLabel : public SettingsDialog, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayLabel, ShowsTwiceTheInterval)
{
    Open();
    control<QSlider>(dialog, "trbHintFormDelay")->setValue(GetParam().position);
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormDelay")->value(), GetParam().shown);
    EXPECT_EQ(control<QLabel>(dialog, "lblHintFormDelayValue")->text(), QString::fromUtf8(GetParam().label));
    Confirm();
    EXPECT_EQ(settings.HintFormDelay, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Positions, DelayLabel, ::testing::Values(
    DelayCase{50, 50, "100 Millisekunden"}, DelayCase{300, 300, "600 Millisekunden"},
    DelayCase{175, 175, "350 Millisekunden"}, DelayCase{10, 50, "100 Millisekunden"},
    DelayCase{5000, 300, "600 Millisekunden"}),
    [](const auto& info) { return "Position" + std::to_string(info.param.position); });

TEST_F(SettingsDialog, DelayStartsAtItsPositionWithoutARecord)
{
    // Before any record is loaded the slider stands at 150.
    const std::unique_ptr<TfrmSettingsDialog> fresh = std::make_unique<TfrmSettingsDialog>(nullptr, nullptr);
    EXPECT_EQ(control<QSlider>(fresh.get(), "trbHintFormDelay")->value(), 150);
    EXPECT_EQ(control<QLabel>(fresh.get(), "lblHintFormDelayValue")->text(), QStringLiteral("300 Millisekunden"));
    EXPECT_EQ(control<QTreeWidget>(fresh.get(), "trvNavigation")->currentItem(), nullptr);
}

TEST_F(SettingsDialog, ADialogThatWaitsToBeShownBuildsItsPagesOnlyThen)
{
    const char* const built[] = {"pnlDesignOptions", "pnlTableCaptions", "pnlElementDesign", "pnlColors",
                                 "pnlPopupWindow",   "pnlView",          "pnlMiscOptions",   "pnlAutoUpdate",
                                 "pnlInternetlinks", "pnlButtons",       "btnOk",            "rgGroupNames",     "scbHintForm"};
    dialog = new TfrmSettingsDialog(nullptr, popup.get(), TPageBuilding::WhenShown);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(dialog->NodeAt(8)->text(0), QStringLiteral("Internetlinks / Browser"));
    EXPECT_EQ(dialog->PreviewElement(), nullptr);
    for (const char* name : built)
        EXPECT_EQ(dialog->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_TRUE(popup->isWindow()) << "the popup stays where it is until the dialog is shown";

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    for (const char* name : built)
        EXPECT_NE(dialog->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Shown, it is the dialog that was built at once.
    EXPECT_EQ(VisiblePage(), control(dialog, "pnlDesignOptions"));
    EXPECT_EQ(control(dialog, "pnlButtons")->geometry(), QRect(0, 318, 579, 40));
    EXPECT_EQ(control(dialog, "btnOk")->geometry(), QRect(290, 7, 138, 27));
    EXPECT_EQ(control(dialog, "pnlColors")->size(), QSize(426, 318));
    EXPECT_EQ(control(dialog, "pbPreview")->geometry(), QRect(279, 24, 140, 171));
    EXPECT_EQ(control<QScrollArea>(dialog, "scbHintForm")->widget(), popup.get());
    EXPECT_EQ(control<QSlider>(dialog, "trbHintFormDelay")->value(), 150);
    QList<QWidget*> chain;
    for (QWidget* w = control(dialog, "trvNavigation"); !chain.contains(w); w = w->nextInFocusChain())
        chain.append(w);
    EXPECT_LT(chain.indexOf(control<TRadioGroup>(dialog, "rgGroupNames")->Button(0)),
              chain.indexOf(control(dialog, "chbBlockInternet")));
    EXPECT_LT(chain.indexOf(control(dialog, "chbBlockInternet")), chain.indexOf(control(dialog, "btnOk")));
    Cancel();
    EXPECT_TRUE(popup->isWindow());
}

TEST_F(SettingsDialog, ADialogThatWaitsToBeShownBuildsItsTreeOnlyThen)
{
    dialog = new TfrmSettingsDialog(nullptr, popup.get(), TPageBuilding::WhenShown);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("splNaviSeparator")), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("trvNavigation")), nullptr);

    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(control(dialog, "splNaviSeparator")->geometry(), QRect(0, 0, 579, 318));
    EXPECT_EQ(control<QTreeWidget>(dialog, "trvNavigation")->currentItem(), dialog->NodeAt(0));
    EXPECT_EQ(dialog->NodeAt(2)->text(0), QStringLiteral("Elemente"));
    Cancel();
}

TEST_F(SettingsDialog, AWiderFontWidensTheDialogUntilEveryTextShows)
{
    dialog = new TfrmSettingsDialog(nullptr, popup.get(), TPageBuilding::WhenShown);
    // Where the Tahoma-like font is missing, the system's sans-serif is wider.
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPointSize(8);
    dialog->setFont(wide);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_GT(dialog->width(), 579);
    EXPECT_EQ(dialog->height(), 358);
    for (const std::string& cut : cutOffTexts(dialog, popup.get()))
        ADD_FAILURE() << "at the first size: " << cut;
    dialog->resize(dialog->minimumSize());
    for (const std::string& cut : cutOffTexts(dialog, popup.get()))
        ADD_FAILURE() << "at the smallest size: " << cut;
}

TEST_F(SettingsDialog, ADialogThatWaitsToBeShownBuildsItsPagesWhenGivenARecord)
{
    settings.GroupNames = 2;
    dialog = new TfrmSettingsDialog(nullptr, popup.get(), TPageBuilding::WhenShown);
    dialog->LoadSettings(settings);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgGroupNames")->ItemIndex(), 2);
    Confirm();
    EXPECT_EQ(settings.GroupNames, 2);
}

TEST_F(SettingsDialog, TheFontLabelNamesTheFontInForceAndTheChooserStartsOnIt)
{
    settings.FontName = QStringLiteral("Courier");
    settings.FontSize = 12;
    Open();
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->text(), QStringLiteral("Courier, Größe 12"));
    choosers.fonts.push_back(std::nullopt);
    const QPoint button = control<QToolButton>(dialog, "btnSelectFont")->pos();
    control<QToolButton>(dialog, "btnSelectFont")->click();
    ASSERT_EQ(choosers.fontInitials.size(), 1u);
    EXPECT_EQ(choosers.fontInitials.back().family(), QStringLiteral("Courier"));
    EXPECT_EQ(choosers.fontInitials.back().pointSize(), 12);
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->text(), QStringLiteral("Courier, Größe 12"));
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->pos(), button);
    Confirm();
    EXPECT_EQ(settings.FontName, QStringLiteral("Courier"));
    EXPECT_EQ(settings.FontSize, 12);
}

TEST_F(SettingsDialog, CancelledFontChooserLeavesTheLabelFont)
{
    Open();
    choosers.fonts.push_back(std::nullopt);
    const QPoint button = control<QToolButton>(dialog, "btnSelectFont")->pos();
    control<QToolButton>(dialog, "btnSelectFont")->click();
    ASSERT_EQ(choosers.fontInitials.size(), 1u);
    EXPECT_EQ(choosers.fontInitials.back().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(choosers.fontInitials.back().pointSize(), 8);
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->text(), QStringLiteral("Tahoma, Größe 8"));
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->pos(), button);
    Confirm();
    EXPECT_EQ(settings.FontName, QStringLiteral("Tahoma"));
    EXPECT_EQ(settings.FontSize, 8);
}

TEST_F(SettingsDialog, ChosenFontIsShownAndStored)
{
    Open();
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(11);
    choosers.fonts.push_back(font);
    control<QToolButton>(dialog, "btnSelectFont")->click();
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->text(), QStringLiteral("Courier, Größe 11"));
    EXPECT_EQ(control<QLabel>(dialog, "lblFont")->width(), control<QLabel>(dialog, "lblFont")->sizeHint().width());
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->x(), control<QLabel>(dialog, "lblFont")->x() + control<QLabel>(dialog, "lblFont")->width() + 6);
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->y(), 201);
    Confirm();
    EXPECT_EQ(settings.FontName, QStringLiteral("Courier"));
    EXPECT_EQ(settings.FontSize, 11);
}

TEST_F(SettingsDialog, FontButtonStaysInsideThePage)
{
    Open();
    QFont font(QStringLiteral("A Font Family With A Really Remarkably Long Name For Testing"));
    font.setPointSize(72);
    choosers.fonts.push_back(font);
    control<QToolButton>(dialog, "btnSelectFont")->click();
    const int pageWidth = control<QWidget>(dialog, "pnlElementDesign")->width();
    EXPECT_GT(control<QLabel>(dialog, "lblFont")->x() + control<QLabel>(dialog, "lblFont")->width() + 6 + 22, pageWidth);
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->x(), pageWidth - 7 - 22);
    // The button keeps that place relative to the bottom edge as the page grows.
    dialog->resize(dialog->width(), dialog->height() + 30);
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->y(), 231);
    EXPECT_EQ(control<QToolButton>(dialog, "btnSelectFont")->x(), pageWidth - 7 - 22);
}

// The tick boxes are drawn whole inside their 13-pixel rows, neither cut by
// the row's edge nor covered by the next row.
TEST_F(SettingsDialog, DetailTickBoxesFitTheirRows)
{
    Open();
    QListWidget* list = control<QListWidget>(dialog, "clbDetails");
    for (int i = 0; i < list->count(); ++i) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(i));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list->item(i)->text();
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        EXPECT_EQ(option.rect.height(), 13) << i;
        EXPECT_TRUE(option.rect.contains(box)) << i << ": box " << box.height() << " high";
    }
}

TEST_F(SettingsDialog, DetailsAreTickedByBitAndAllAtOnce)
{
    settings.Details = 0x1003;  // Symbol, number and the group, period and block
    Open();
    QListWidget* list = control<QListWidget>(dialog, "clbDetails");
    ASSERT_EQ(list->count(), 13);
    EXPECT_EQ(list->item(12)->text(), QStringLiteral("Gruppe, Periode und Block im Periodensystem"));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, i == 0 || i == 1 || i == 12) << i;
    QTest::mouseClick(control<QLabel>(dialog, "lblCheckAllDetails"), Qt::LeftButton);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked) << i;
    control<QPushButton>(dialog, "btnOk")->click();
    flushDeletes();
    EXPECT_EQ(settings.Details, 0x1FFF);

    Open();
    QTest::mouseClick(control<QLabel>(dialog, "lblUncheckAllDetails"), Qt::LeftButton);
    for (int i = 0; i < control<QListWidget>(dialog, "clbDetails")->count(); ++i)
        EXPECT_EQ(control<QListWidget>(dialog, "clbDetails")->item(i)->checkState(), Qt::Unchecked) << i;
    Confirm();
    EXPECT_EQ(settings.Details, 0);
}

TEST_F(SettingsDialog, FontFitOutsideTheChoicesKeepsItsValue)
{
    settings.FontFit = 7;
    Open();
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbResizeFont")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbNoFontResizeCut")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(dialog, "rbNoFontResizeHide")->isChecked());
    Confirm();
    EXPECT_EQ(settings.FontFit, 7);
}

TEST_F(SettingsDialog, DataEditionOffersBothEditionsAndKeepsAValueItDoesNotName)
{
    Open();
    const TRadioGroup* editions = control<TRadioGroup>(dialog, "rgDataEdition");
    EXPECT_EQ(editions->title(), QStringLiteral("Elementdaten"));
    ASSERT_EQ(editions->Count(), 2);
    EXPECT_EQ(editions->Button(0)->text(), QStringLiteral("Stand des Periodensystems von 2009 (Standard)"));
    EXPECT_EQ(editions->Button(1)->text(),
              QStringLiteral("Aktueller Stand (IUPAC-Namen bis Oganesson, Atommassen 2021)"));
    EXPECT_EQ(editions->ItemIndex(), 0);
    editions->Button(1)->click();
    Confirm();
    EXPECT_EQ(settings.DataEdition, 1);

    settings.DataEdition = 9;
    Open();
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgDataEdition")->ItemIndex(), -1);
    Confirm();
    EXPECT_EQ(settings.DataEdition, 9);
}

TEST_F(SettingsDialog, ColourRowsFindTheirSwatchByName)
{
    Open();
    auto* box = dialog->findChild<TColorBox*>(QStringLiteral("cobHalogensColors"));
    auto* halogens = dialog->findChild<QLabel*>(QStringLiteral("sttHalogensColors"));
    auto* link = dialog->findChild<QLabel*>(QStringLiteral("lblHalogensColors"));
    ASSERT_TRUE(box && halogens && link);
    EXPECT_EQ(TSettingsPage::Tag(halogens), 2);
    EXPECT_EQ(halogens->text(), QStringLiteral("  Halogene"));
    EXPECT_EQ(link->text(), QStringLiteral("Benutzerdefinierte Farbe"));

    Choose(box, 0x0000FF);
    EXPECT_EQ(TColorsPage::SwatchColor(halogens), TColor(0x0000FF));
    EXPECT_EQ(halogens->palette().color(QPalette::Window), QColor(255, 0, 0));

    choosers.colors.push_back(std::nullopt);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(choosers.colorInitials.back(), QColor(255, 0, 0));
    EXPECT_EQ(TColorsPage::SwatchColor(halogens), TColor(0x0000FF));
    choosers.colors.push_back(QColor(10, 20, 30));
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(TColorsPage::SwatchColor(halogens), rgbColor(10, 20, 30));
    // The caption turns light on the dark colour; on the standard one it is black.
    EXPECT_EQ(halogens->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("sttNobleGasesColors"))->palette().color(QPalette::WindowText),
              QColor(0, 0, 0));
    // A double click opens the chooser once; so does a press that ends elsewhere.
    const std::size_t asked = choosers.colorInitials.size();
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
    QTest::mouseDClick(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton);
    EXPECT_EQ(choosers.colorInitials.size(), asked + 1);
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(choosers.colorInitials.size(), asked + 1);

    // Only the first row's box offers the custom colour.
    TColorBox* first = colorBox(dialog, int(0));
    ASSERT_TRUE(first->HasCustomEntry());
    for (int r = 1; r < TColorsPage::kColorRows; ++r)
        EXPECT_FALSE(colorBox(dialog, r)->HasCustomEntry()) << r;
    EXPECT_TRUE(control<TColorBox>(dialog, "cobHintFormColor")->HasCustomEntry());
    choosers.colors.push_back(QColor(200, 100, 50));
    first->setCurrentIndex(0);
    emit first->activated(0);
    EXPECT_EQ(TColorsPage::SwatchColor(swatch(dialog, 0)), rgbColor(200, 100, 50));

    Confirm();
    EXPECT_EQ(settings.GetColor(2), rgbColor(10, 20, 30));
    EXPECT_EQ(settings.GetColor(0), rgbColor(200, 100, 50));
    EXPECT_EQ(settings.GetColor(9), TTabulonSettings::DefaultColors()[9]);
}

TEST_F(SettingsDialog, ColourChoicesOfACancelledOpeningAreGone)
{
    Open();
    Choose(colorBox(dialog, int(5)), 0xFFFFFF);
    Cancel();
    EXPECT_EQ(settings.GetColor(5), TTabulonSettings::DefaultColors()[5]);
    Open();
    EXPECT_EQ(TColorsPage::SwatchColor(swatch(dialog, int(5))), TTabulonSettings::DefaultColors()[5]);
    EXPECT_EQ(colorBox(dialog, int(5))->Selected(), TTabulonSettings::DefaultColors()[5]);
}

TEST_F(SettingsDialog, PreviewCellIsAnOwnCopyWithALimeFrameUnderThePointer)
{
    Open();
    const TChemicalElement* preview = dialog->PreviewElement();
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview, table->GetElement(kBismut));
    EXPECT_EQ(preview->Data().Name, table->GetElement(kBismut)->Data().Name);
    EXPECT_EQ(popup->Element(), preview);

    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(2));
    QWidget* box = control<QWidget>(dialog, "pbPreview");
    box->repaint();
    const QPoint topEdge(box->width() / 2, 0);
    const QPoint plainFrame(box->width() / 2, 2);
    EXPECT_EQ(dialog->PreviewImage().pixelColor(topEdge), QColor(Qt::white));
    EXPECT_EQ(dialog->PreviewImage().pixelColor(plainFrame), QColor(Qt::black));

    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(dialog->PreviewImage().pixelColor(topEdge), QColor(0, 255, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &leave);
    EXPECT_EQ(dialog->PreviewImage().pixelColor(topEdge), QColor(Qt::white));
    EXPECT_EQ(dialog->PreviewImage().pixelColor(plainFrame), QColor(Qt::black));
    EXPECT_FALSE(preview->Graphics()->Flags() & (gfHighlighted | gfEraseBackground));
}

TEST_F(SettingsDialog, UpdateButtonsDoNothing)
{
    Open();
    const TTabulonSettings before = settings;
    control<QPushButton>(dialog, "btnCheckNewVersion")->click();
    control<QPushButton>(dialog, "btnInstallNewVersion")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(control<QLabel>(dialog, "lblInstalledVersion")->text(), QStringLiteral("1.0"));
    EXPECT_EQ(control<QLabel>(dialog, "lblCurrentServerVersion")->text(), QStringLiteral("0.0.0.0"));
    Cancel();
    EXPECT_EQ(settings.AutoUpdateOptions, before.AutoUpdateOptions);
}

TEST_F(SettingsDialog, BlockInternetAndPersistAreStoredAndShownAgain)
{
    Open();
    EXPECT_FALSE(control<QCheckBox>(dialog, "chbPersistSettings")->isChecked());
    EXPECT_EQ(control<QCheckBox>(dialog, "chbPersistSettings")->text(), QStringLiteral("Einstellungen dauerhaft speichern"));
    EXPECT_EQ(control<QCheckBox>(dialog, "chbPersistSettings")->parentWidget(), control<QWidget>(dialog, "pnlMiscOptions"));
    control<QCheckBox>(dialog, "chbBlockInternet")->setChecked(true);
    control<QCheckBox>(dialog, "chbPersistSettings")->setChecked(true);
    Cancel();
    EXPECT_FALSE(settings.BlockInternet);
    EXPECT_FALSE(settings.Persist);
    Open();
    EXPECT_FALSE(control<QCheckBox>(dialog, "chbBlockInternet")->isChecked());
    control<QCheckBox>(dialog, "chbBlockInternet")->setChecked(true);
    control<QCheckBox>(dialog, "chbPersistSettings")->setChecked(true);
    Confirm();
    EXPECT_TRUE(settings.BlockInternet);
    EXPECT_TRUE(settings.Persist);
    Open();
    EXPECT_TRUE(control<QCheckBox>(dialog, "chbBlockInternet")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, "chbPersistSettings")->isChecked());
}

// Escape ends the dialog as "Abbrechen" does, from wherever the focus is;
// Enter confirms nothing.
TEST_F(SettingsDialog, EnterDoesNothingAndEscapeCancels)
{
    const char* const targets[] = {nullptr, "btnOk", "btnCancel", "trvNavigation", "clbDetails", "trbHintFormDelay"};
    for (const char* name : targets) {
        Open();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        }
        QWidget* target = name ? control(dialog, name) : dialog.data();
        control<QCheckBox>(dialog, "chbBlockInternet")->setChecked(true);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(target, key);
            ASSERT_TRUE(dialog) << (name ? name : "dialog");
            EXPECT_TRUE(dialog->isVisible()) << (name ? name : "dialog") << " " << key;
        }
        QTest::keyClick(target, Qt::Key_Escape);
        flushDeletes();
        EXPECT_FALSE(dialog) << (name ? name : "dialog");
        EXPECT_FALSE(settings.BlockInternet) << "cancelled, the record stays";
        if (dialog)
            Cancel();
    }
}

TEST_F(SettingsDialog, ModalRunEndsWithOkOrCancel)
{
    struct Ending {
        const char* name;
        std::function<void(TfrmSettingsDialog*)> end;
        int result;
    };
    const Ending endings[] = {
        {"ok", [](TfrmSettingsDialog* d) { control<QPushButton>(d, "btnOk")->click(); }, TfrmSettingsDialog::mrOk},
        {"cancel", [](TfrmSettingsDialog* d) { control<QPushButton>(d, "btnCancel")->click(); }, TfrmSettingsDialog::mrCancel},
        {"frame", [](TfrmSettingsDialog* d) { d->close(); }, TfrmSettingsDialog::mrCancel},
    };
    for (const Ending& ending : endings) {
        QPointer<TfrmSettingsDialog> modal = new TfrmSettingsDialog(nullptr, popup.get());
        modal->LoadSettings(settings);
        QTimer::singleShot(0, modal, [&] { ending.end(modal); });
        EXPECT_EQ(modal->exec(), ending.result) << ending.name;
        // Still there for the caller, freed once control is back in the event loop.
        EXPECT_TRUE(modal) << ending.name;
        flushDeletes();
        EXPECT_FALSE(modal) << ending.name;
    }
}

// The popup on the page shows long values as the popup beside the table
// does: its rows and the popup grow, the box scrolls to the links, and what
// the settings keep is the size the popup was given.
TEST_F(SettingsDialog, ThePopupOnItsPageShowsEveryValueWholeAndKeepsItsSize)
{
    Open();
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(4));
    // Phosphorus describes each of its forms on a line of its own.
    popup->LoadElement(table->GetElement(15));
    QApplication::processEvents();
    auto* box = control<QScrollArea>(dialog, "scbHintForm");
    auto* appearance = popup->findChild<QLabel*>(QStringLiteral("lblAppearance"));
    auto* link = popup->findChild<QLabel*>(QStringLiteral("lblVideo"));
    ASSERT_TRUE(appearance && link);
    EXPECT_GT(appearance->height(), 13);
    EXPECT_GT(popup->height(), 335);
    EXPECT_GT(link->y(), appearance->geometry().bottom());
    box->ensureWidgetVisible(link);
    EXPECT_TRUE(box->viewport()->rect().contains(QRect(link->mapTo(box->viewport(), QPoint(0, 0)), link->size())));
    Confirm();
    EXPECT_EQ(settings.HintFormHeight, 335);
    EXPECT_EQ(settings.HintFormWidth, 220);
}

class PopupHosting : public SettingsDialog, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupHosting, PopupSitsInTheDialogAndGoesBackAfterwards)
{
    const Qt::WindowFlags flags = popup->windowFlags();
    popup->move(321, 123);
    popup->resize(230, popup->height());
    const QSize size = popup->size();
    QPointer<TfrmHintForm> alive = popup.get();

    Open();
    EXPECT_FALSE(popup->isWindow());
    EXPECT_EQ(control<QScrollArea>(dialog, "scbHintForm")->widget(), popup.get());
    EXPECT_TRUE(popup->isVisibleTo(control<QScrollArea>(dialog, "scbHintForm")));
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(4));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->pos(), QPoint(0, 0));
    EXPECT_EQ(popup->size(), size);
    // The popup is larger than the box, which then scrolls.
    EXPECT_EQ(control<QScrollArea>(dialog, "scbHintForm")->verticalScrollBar()->isVisible(),
              popup->height() > control<QScrollArea>(dialog, "scbHintForm")->viewport()->height());
    EXPECT_TRUE(control<QScrollArea>(dialog, "scbHintForm")->horizontalScrollBar()->isVisible());

    if (GetParam())
        Confirm();
    else
        Cancel();
    ASSERT_TRUE(alive) << "the scroll area must not delete the popup";
    EXPECT_TRUE(popup->isWindow());
    EXPECT_EQ(popup->parentWidget(), nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->windowFlags(), flags);
    EXPECT_EQ(popup->pos(), QPoint(321, 123));
    EXPECT_EQ(popup->size(), size);
}

INSTANTIATE_TEST_SUITE_P(Closings, PopupHosting, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Confirmed" : "Cancelled"; });

TEST_F(SettingsDialog, DestroyingAnOpenDialogGivesThePopupBack)
{
    QPointer<TfrmHintForm> alive = popup.get();
    Open();
    delete dialog.data();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(popup->isWindow());
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(SettingsDialog, RadioGroupsShowTheirItems)
{
    settings.InternalLinkOptions = 3;
    settings.BrowserLinkOptions = 2;
    Open();
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgInternalLinkOptions")->Count(), 5);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgInternalLinkOptions")->ItemIndex(), 3);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgBrowserLinkOptions")->Count(), 4);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgBrowserLinkOptions")->ItemIndex(), 1);
    EXPECT_EQ(control<TRadioGroup>(dialog, "rgBrowserLinkOptions")->Button(1)->text(), QStringLiteral("Im Standardbrowser des Systems öffnen"));
    control<TRadioGroup>(dialog, "rgBrowserLinkOptions")->Button(3)->click();
    Confirm();
    EXPECT_EQ(settings.BrowserLinkOptions, 4);
    EXPECT_EQ(settings.InternalLinkOptions, 3);
}

}  // namespace

namespace {

TEST_F(SettingsDialog, EveryTextShowsWholeInTheFontInUse)
{
    Open();
    const auto expectAllFit = [this](const char* when) {
        // The popup that the dialog holds is a window of its own, and its box scrolls.
        for (const std::string& cut : cutOffTexts(dialog, popup.get()))
            ADD_FAILURE() << when << ": " << cut;
    };
    expectAllFit("at the design size");
    dialog->resize(dialog->minimumSize());
    expectAllFit("at the smallest size");
}

}  // namespace

TEST_F(SettingsDialog, ColourBoxesOpenOnColoursThatAreNotListedAsCustomEntries)
{
    settings.SetColor(0, 0x123456);
    settings.SetColor(3, 0x654321);
    settings.HintFormColor = 0x0A0B0C;
    Open();
    EXPECT_EQ(colorBox(dialog, 0)->Selected(), TColor(0x123456));
    EXPECT_EQ(colorBox(dialog, 0)->currentIndex(), 0) << "the custom entry";
    EXPECT_EQ(colorBox(dialog, 3)->Selected(), TColor(0x654321));
    EXPECT_EQ(control<TColorBox>(dialog, "cobHintFormColor")->Selected(), TColor(0x0A0B0C));
    // Choosing still changes the swatch.
    Choose(colorBox(dialog, 3), 0xFFFFFF);
    EXPECT_EQ(TColorsPage::SwatchColor(swatch(dialog, 3)), TColor(0xFFFFFF));
}

TEST_F(SettingsDialog, ThePreviewCellShowsTheColoursInForce)
{
    // Bismuth is one of the metals, colour slot 7.
    settings.SetColor(7, rgbColor(10, 200, 30));
    Open();
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(2));
    QWidget* box = control<QWidget>(dialog, "pbPreview");
    box->repaint();
    EXPECT_EQ(dialog->PreviewElement()->Graphics()->Color, rgbColor(10, 200, 30));
    EXPECT_EQ(dialog->PreviewImage().pixelColor(box->width() - 8, box->height() - 8), QColor(10, 200, 30));
}

namespace {

// The popup blends in and out for real, as on a desktop that can fade windows.
class PopupBlends : public SettingsDialog {
protected:
    QPropertyAnimation* RunningBlend() const
    {
        for (QPropertyAnimation* blend : popup->findChildren<QPropertyAnimation*>())
            if (blend->state() == QAbstractAnimation::Running)
                return blend;
        return nullptr;
    }

    OpacityFader fader{true};
    const ScopedSeam<WindowFader> guard{setWindowFader, &fader};
};

TEST_F(PopupBlends, ABlendOutStillRunningDoesNotHideThePopupOnItsPage)
{
    popup->show();
    windowFader().fade(popup.get(), false);
    const QPointer<QPropertyAnimation> blend = RunningBlend();
    ASSERT_TRUE(blend) << "the popup blends out when the settings are opened";

    Open();
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(4));
    // Had the blend survived, its end would hide the popup on the page.
    if (blend)
        blend->setCurrentTime(blend->duration());
    EXPECT_FALSE(blend);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->windowOpacity(), 1.0);
}

TEST_F(PopupBlends, ABlendBegunOnThePageEndsWhenThePopupGoesBack)
{
    Open();
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(4));
    // The hover timer keeps running while the dialog is open and may hide the popup.
    windowFader().fade(popup.get(), false);
    ASSERT_NE(RunningBlend(), nullptr);

    Cancel();
    EXPECT_EQ(RunningBlend(), nullptr);
    EXPECT_FALSE(windowFader().isHiding(popup.get()));
    EXPECT_EQ(popup->windowOpacity(), 1.0);
    popup->show();
    EXPECT_TRUE(popup->isVisible()) << "no blend is left to hide the popup later";
}

}  // namespace

namespace {

// The colour box and its custom-colour link, on either page that has them.
struct CustomColourCase {
    const char* name;
    const char* box;
    const char* link;
    // Whether the box offers the custom entry, which then holds the colour.
    bool customEntry;
};

void PrintTo(const CustomColourCase& c, std::ostream* out)
{
    *out << c.name;
}

class CustomColour : public SettingsDialog, public ::testing::WithParamInterface<CustomColourCase> {};

}

// After "Benutzerdefinierte Farbe" the box shows the chosen colour, in its
// text, its swatch and its name for screen readers, as after a choice in its list.
TEST_P(CustomColour, TheColourBoxFollowsAtOnce)
{
    const CustomColourCase& c = GetParam();
    Open();
    auto* box = control<TColorBox>(dialog, c.box);
    const int itemsBefore = box->count();
    for (const QColor& chosen : {QColor(0x12, 0x34, 0x56), QColor(0x65, 0x43, 0x21)}) {
        choosers.colors.push_back(chosen);
        QTest::mouseClick(control<QLabel>(dialog, c.link), Qt::LeftButton);
        EXPECT_EQ(box->Selected(), fromQColor(chosen));
        EXPECT_EQ(box->itemIcon(box->currentIndex()).pixmap(12, 12).toImage().pixelColor(6, 6), chosen);
        EXPECT_EQ(box->currentIndex() == 0, c.customEntry);
        EXPECT_TRUE(box->accessibleName().endsWith(chosen.name(QColor::HexRgb).toUpper() + QStringLiteral(")")))
            << box->accessibleName().toStdString();
    }
    EXPECT_LE(box->count(), itemsBefore + 1) << "one entry stands for every colour the list lacks";
    Confirm();
    if (std::string(c.box) == "cobHalogensColors")
        EXPECT_EQ(settings.GetColor(2), rgbColor(0x65, 0x43, 0x21));
    else
        EXPECT_EQ(settings.HintFormColor, rgbColor(0x65, 0x43, 0x21));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CustomColour,
    ::testing::Values(CustomColourCase{"ColourRow", "cobHalogensColors", "lblHalogensColors", false},
                      CustomColourCase{"Popup", "cobHintFormColor", "lblHintFormColor", true}),
    [](const ::testing::TestParamInfo<CustomColourCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsDialog, TheFittingChoicesReadAsWritten)
{
    Open();
    EXPECT_EQ(control<QRadioButton>(dialog, "rbResizeFont")->text(),
              QStringLiteral("Schriftgröße anpassen und erst dann ggf. Details ausblenden"));
    EXPECT_EQ(control<QRadioButton>(dialog, "rbNoFontResizeCut")->text(),
              QStringLiteral("Schriftgröße nicht anpassen, Details, die nicht ins Element passen, abschneiden"));
    EXPECT_EQ(control<QRadioButton>(dialog, "rbNoFontResizeHide")->text(),
              QStringLiteral("Schriftgröße nicht anpassen und Details sofort ausblenden, die nicht passen"));
}

// Every one of the thirteen details shows in the list without scrolling.
TEST_F(SettingsDialog, TheDetailsListShowsAllItsItems)
{
    Open();
    control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(2));
    auto* details = control<QListWidget>(dialog, "clbDetails");
    ASSERT_EQ(details->count(), 13);
    EXPECT_FALSE(details->verticalScrollBar()->isVisible());
    const QRect viewport = details->viewport()->rect();
    for (int i = 0; i < details->count(); ++i)
        EXPECT_TRUE(viewport.contains(details->visualItemRect(details->item(i)))) << i;
}

namespace {

// A choice made on the page "Elemente" before the dialog is confirmed.
struct PreviewCase {
    const char* name;
    std::function<void(TfrmSettingsDialog*, FakeChoosers&)> choose;
};

void PrintTo(const PreviewCase& c, std::ostream* out)
{
    *out << c.name;
}

class PreviewFollows : public SettingsDialog, public ::testing::WithParamInterface<PreviewCase> {
protected:
    QImage PaintedPreview()
    {
        control<QTreeWidget>(dialog, "trvNavigation")->setCurrentItem(dialog->NodeAt(2));
        control(dialog, "pbPreview")->repaint();
        return dialog->PreviewImage().copy();
    }
};

void tick(TfrmSettingsDialog* dialog, int detail, bool on)
{
    control<QListWidget>(dialog, "clbDetails")->item(detail)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

}

// The preview cell shows a choice at once, as the table will once it is
// confirmed; cancelling leaves the record as it was.
TEST_P(PreviewFollows, TheChoiceOnThePage)
{
    // Symbol, number, name and mass, in the standard font, shrunk to fit.
    settings.Details = 0b100111;
    settings.FontFit = 0;
    Open();
    const QImage before = PaintedPreview();
    GetParam().choose(dialog, choosers);
    const QImage chosen = PaintedPreview();
    EXPECT_NE(chosen, before) << "the preview did not change";

    const TTabulonSettings loaded = settings;
    Cancel();
    EXPECT_EQ(settings.Details, loaded.Details);
    EXPECT_EQ(settings.FontName, loaded.FontName);
    EXPECT_EQ(settings.FontFit, loaded.FontFit);
    Open();
    EXPECT_EQ(PaintedPreview(), before) << "cancelled, the next opening previews the record";

    GetParam().choose(dialog, choosers);
    Confirm();
    Open();
    EXPECT_EQ(PaintedPreview(), chosen) << "the preview showed what confirming gives";
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PreviewFollows,
    ::testing::Values(
        PreviewCase{"DetailTicked", [](TfrmSettingsDialog* d, FakeChoosers&) { tick(d, 11, true); }},
        PreviewCase{"DetailCleared", [](TfrmSettingsDialog* d, FakeChoosers&) { tick(d, 2, false); }},
        PreviewCase{"AllDetails",
                    [](TfrmSettingsDialog* d, FakeChoosers&) {
                        QTest::mouseClick(control<QLabel>(d, "lblCheckAllDetails"), Qt::LeftButton);
                    }},
        PreviewCase{"FontChosen",
                    [](TfrmSettingsDialog* d, FakeChoosers& choosers) {
                        QFont font(QStringLiteral("DejaVu Serif"));
                        font.setPointSize(14);
                        choosers.fonts.push_back(font);
                        control<QToolButton>(d, "btnSelectFont")->click();
                    }},
        PreviewCase{"FittingChosen",
                    [](TfrmSettingsDialog* d, FakeChoosers& choosers) {
                        // Large enough for the fitting to matter in the preview cell.
                        QFont font(QStringLiteral("DejaVu Sans"));
                        font.setPointSize(40);
                        choosers.fonts.push_back(font);
                        control<QToolButton>(d, "btnSelectFont")->click();
                        control<QRadioButton>(d, "rbNoFontResizeCut")->click();
                    }}),
    [](const ::testing::TestParamInfo<PreviewCase>& info) { return std::string(info.param.name); });
