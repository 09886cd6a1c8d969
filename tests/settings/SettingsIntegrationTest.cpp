// The settings dialog as the main window's settings icon opens it.
#include "core/data/ChemicalElement.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "DialogControls.h"
#include "FakeChoosers.h"
#include "gui/app/HiddenWindows.h"
#include "gui/app/MainWindow.h"
#include "gui/app/WidgetDetailsPopup.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/HintForm.h"
#include "gui/widgets/RadioGroup.h"
#include "support/ScopedSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

namespace {

class SettingsIcon : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(window.table(), nullptr);
        window.SetHintForm(&popup, &hintForm);
    }
    void TearDown() override { window.SetHintForm(nullptr); }

    // Clicks the settings icon and, inside the dialog's modal loop, lets the
    // action work the dialog. The action must end the dialog; if it does not,
    // the dialog is cancelled so that the test goes on.
    void OpenSettings(const std::function<void(TfrmSettingsDialog&)>& action)
    {
        bool ran = false;
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = dynamic_cast<TfrmSettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no modal settings dialog";
            ran = true;
            QPointer<TfrmSettingsDialog> guard = dialog;
            action(*dialog);
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the action left the dialog open";
                guard->reject();
            }
        });
        window.imgSettingsClick();
        EXPECT_TRUE(ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Choose(TRadioGroup* group, int index) { group->Button(index)->click(); }
    QTimer* hintTimer() const { return window.findChild<QTimer*>(QStringLiteral("tmrHintTimer")); }

    FakeChoosers choosers;
    const ScopedSeam<ChooserDialogs> chooserGuard{setChooserDialogs, &choosers};
    TfrmMain window;
    TfrmHintForm hintForm;
    TWidgetDetailsPopup popup{&hintForm, [this](TChemicalElement* element) { hintForm.LoadElement(element); }};
};

// The dialog opens on what the program shows and does, so that confirming it
// untouched changes nothing: not the table, not the hover tick, not the
// kept file.
TEST_F(SettingsIcon, TheFirstOpeningShowsTheStateInForceAndConfirmingItChangesNothing)
{
    const QString path = TSettingsStore::DefaultPath();
    QFile::remove(path);
    const auto inForce = [this] {
        window.pbTableMouseEnter();
        const int tick = hintTimer()->interval();
        window.pbTableMouseLeave();
        const TPerodicTable& t = *window.table();
        return std::tuple(t.GroupCaptionStyle, t.PeriodCaptions(), t.CellStyle() == TCellStyle{}, tick, hintForm.DesignSize(),
                          hintForm.Color());
    };
    const auto atStart = inForce();
    ASSERT_EQ(std::get<0>(atStart), 3);
    ASSERT_EQ(std::get<1>(atStart), TPeriodCaptions::BothLeft);
    ASSERT_EQ(std::get<3>(atStart), 150);

    const auto confirmUntouched = [this](bool keep) {
        OpenSettings([keep](TfrmSettingsDialog& d) {
            EXPECT_EQ(control<TRadioGroup>(&d, "rgGroupNames")->ItemIndex(), 3);
            EXPECT_TRUE(control<QCheckBox>(&d, "chbShowPeriods")->isChecked());
            EXPECT_TRUE(control<QRadioButton>(&d, "rbShowPeriodShellLeft")->isChecked());
            EXPECT_EQ(control<QSlider>(&d, "trbHintFormDelay")->value(), 150);
            EXPECT_EQ(control<QLabel>(&d, "lblHintFormDelayValue")->text(), QStringLiteral("300 Millisekunden"));
            if (keep)
                control<QCheckBox>(&d, "chbPersistSettings")->click();
            control<QPushButton>(&d, "btnOk")->click();
        });
    };
    confirmUntouched(false);
    EXPECT_EQ(inForce(), atStart);
    EXPECT_FALSE(QFile::exists(path));

    // Keeping the settings writes them as they are in force; a further
    // untouched confirmation leaves the file as it was.
    confirmUntouched(true);
    EXPECT_EQ(inForce(), atStart);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    EXPECT_TRUE(kept.contains("GroupNames=3")) << kept.constData();
    confirmUntouched(false);
    EXPECT_EQ(inForce(), atStart);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kept);
    file.close();
    QFile::remove(path);
}

TEST_F(SettingsIcon, TheDialogShowsCaptionsSwitchedByClickAndTheConfirmedDelay)
{
    OpenSettings([](TfrmSettingsDialog& d) {
        Choose(control<TRadioGroup>(&d, "rgGroupNames"), 4);
        control<QSlider>(&d, "trbHintFormDelay")->setValue(90);
        control<QCheckBox>(&d, "chbShowPeriods")->click();
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(window.table()->PeriodCaptions(), TPeriodCaptions::None);
    window.table()->GroupCaptionStyle = 2;
    OpenSettings([](TfrmSettingsDialog& d) {
        EXPECT_EQ(control<TRadioGroup>(&d, "rgGroupNames")->ItemIndex(), 4);
        EXPECT_FALSE(control<QCheckBox>(&d, "chbShowPeriods")->isChecked());
        EXPECT_EQ(control<QSlider>(&d, "trbHintFormDelay")->value(), 90);
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(window.table()->GroupCaptionStyle, 2);
    EXPECT_EQ(window.settings().GroupNames, 4);
    EXPECT_EQ(hintTimer()->interval(), 90);
}

TEST_F(SettingsIcon, ChosenGroupCaptionsTakeEffect)
{
    const struct {
        std::uint8_t styleBefore;
        int chosen;
        std::uint8_t styleAfter;
    } cases[] = {
        {3, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 0, 0},
        // Switching by click leaves whatever style the table shows.
        {3, 4, 3}, {2, 4, 2}, {0, 4, 0},
    };
    for (const auto& c : cases) {
        window.table()->GroupCaptionStyle = c.styleBefore;
        OpenSettings([&](TfrmSettingsDialog& d) {
            Choose(control<TRadioGroup>(&d, "rgGroupNames"), c.chosen);
            control<QPushButton>(&d, "btnOk")->click();
        });
        EXPECT_EQ(window.settings().GroupNames, c.chosen);
        EXPECT_EQ(window.table()->GroupCaptionStyle, c.styleAfter) << int(c.styleBefore) << " " << c.chosen;
    }
}

TEST_F(SettingsIcon, DelayBecomesTheHoverInterval)
{
    OpenSettings([](TfrmSettingsDialog& d) {
        control<QSlider>(&d, "trbHintFormDelay")->setValue(240);
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(hintTimer()->interval(), 240);
    // Entering the table keeps the confirmed delay; leaving slows the timer down.
    window.pbTableMouseLeave();
    EXPECT_EQ(hintTimer()->interval(), 500);
    window.pbTableMouseEnter();
    EXPECT_EQ(hintTimer()->interval(), 240);
}

TEST_F(SettingsIcon, CancelChangesNothing)
{
    const int interval = hintTimer()->interval();
    OpenSettings([](TfrmSettingsDialog& d) {
        Choose(control<TRadioGroup>(&d, "rgGroupNames"), 1);
        control<QSlider>(&d, "trbHintFormDelay")->setValue(200);
        control<QPushButton>(&d, "btnCancel")->click();
    });
    EXPECT_EQ(window.settings().GroupNames, 0);
    EXPECT_EQ(window.settings().HintFormDelay, 0);
    EXPECT_EQ(window.table()->GroupCaptionStyle, 3);
    EXPECT_EQ(hintTimer()->interval(), interval);

    OpenSettings([](TfrmSettingsDialog& d) { d.close(); });
    EXPECT_EQ(window.table()->GroupCaptionStyle, 3);
}

TEST_F(SettingsIcon, EveryOpeningIsAFreshDialogOnTheCurrentRecord)
{
    OpenSettings([&](TfrmSettingsDialog& d) {
        QFont font(QStringLiteral("Courier"));
        font.setPointSize(10);
        choosers.fonts.push_back(font);
        control<QToolButton>(&d, "btnSelectFont")->click();
        EXPECT_EQ(control<QLabel>(&d, "lblFont")->text(), QStringLiteral("Courier, Größe 10"));
        Choose(control<TRadioGroup>(&d, "rgGroupNames"), 2);
        control<QPushButton>(&d, "btnOk")->click();
    });
    OpenSettings([&](TfrmSettingsDialog& d) {
        EXPECT_EQ(control<QLabel>(&d, "lblFont")->text(), QStringLiteral("Courier, Größe 10"));
        EXPECT_EQ(control<TRadioGroup>(&d, "rgGroupNames")->ItemIndex(), 2);
        EXPECT_EQ(d.SelectedFontName(), QStringLiteral("Courier"));
        EXPECT_EQ(d.SelectedFontSize(), 10);
        control<QPushButton>(&d, "btnCancel")->click();
    });
    EXPECT_EQ(window.findChildren<QDialog*>().size(), 0) << "every dialog frees itself";
}

TEST_F(SettingsIcon, ConfirmedEditionReloadsTheElementsAndCancelKeepsThem)
{
    OpenSettings([](TfrmSettingsDialog& d) {
        EXPECT_EQ(control<TRadioGroup>(&d, "rgDataEdition")->ItemIndex(), 0);
        Choose(control<TRadioGroup>(&d, "rgDataEdition"), 1);
        control<QPushButton>(&d, "btnCancel")->click();
    });
    EXPECT_EQ(window.settings().DataEdition, 0);
    EXPECT_EQ(window.table()->GetElement(118)->Data().Symbol, "Uuo");

    OpenSettings([](TfrmSettingsDialog& d) {
        Choose(control<TRadioGroup>(&d, "rgDataEdition"), 1);
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(window.settings().DataEdition, 1);
    EXPECT_EQ(window.table()->Edition(), TDataEdition::Current);
    EXPECT_EQ(window.table()->GetElement(118)->Data().Symbol, "Og");

    OpenSettings([&](TfrmSettingsDialog& d) {
        EXPECT_EQ(control<TRadioGroup>(&d, "rgDataEdition")->ItemIndex(), 1);
        // Bismuth's configuration is written differently in the two editions.
        EXPECT_EQ(d.PreviewElement()->Data().ElectronConfiguration, "[Xe] 4f14 5d10 6s2 6p3");
        Choose(control<TRadioGroup>(&d, "rgDataEdition"), 0);
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(window.table()->Edition(), TDataEdition::Standard);
    EXPECT_EQ(window.table()->GetElement(118)->Data().Symbol, "Uuo");
}

TEST_F(SettingsIcon, DialogBorrowsThePopupWithBismuth)
{
    const Qt::WindowFlags flags = hintForm.windowFlags();
    OpenSettings([&](TfrmSettingsDialog& d) {
        EXPECT_EQ(control<QScrollArea>(&d, "scbHintForm")->widget(), &hintForm);
        ASSERT_NE(hintForm.Element(), nullptr);
        EXPECT_EQ(hintForm.Element(), d.PreviewElement());
        EXPECT_EQ(hintForm.Element()->Data().Name, window.table()->GetElement(83)->Data().Name);
        EXPECT_NE(hintForm.Element(), window.table()->GetElement(83));
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_TRUE(hintForm.isWindow());
    EXPECT_FALSE(hintForm.isVisible());
    EXPECT_EQ(hintForm.windowFlags(), flags);
}

TEST_F(SettingsIcon, ConfirmedChoicesChangeTheTableAndAreKeptUntilKeepingIsSwitchedOff)
{
    const QString path = TSettingsStore::DefaultPath();
    QFile::remove(path);
    OpenSettings([&](TfrmSettingsDialog& d) {
        // Ticked already: the table shows its period and shell captions.
        EXPECT_TRUE(control<QCheckBox>(&d, "chbShowPeriods")->isChecked());
        control<QRadioButton>(&d, "rbShowShellRight")->click();
        control<QListWidget>(&d, "clbDetails")->item(4)->setCheckState(Qt::Checked);
        control<QRadioButton>(&d, "rbNoFontResizeHide")->click();
        Choose(control<TRadioGroup>(&d, "rgInternalLinkOptions"), 4);
        control<QCheckBox>(&d, "chbPersistSettings")->click();
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_EQ(window.table()->PeriodCaptions(), TPeriodCaptions::ShellRight);
    EXPECT_EQ(window.table()->CellStyle().Details, detailBit(TCellDetail::Category));
    EXPECT_EQ(window.table()->CellStyle().FontFit, TFontFit::Hide);

    TTabulonSettings kept;
    ASSERT_EQ(TSettingsStore().Load(kept).result, TSettingsStore::LoadResult::Loaded);
    EXPECT_EQ(kept.ShowPeriods, 6);
    EXPECT_EQ(kept.InternalLinkOptions, 4);
    EXPECT_TRUE(kept.Persist);

    // Cancelling touches nothing; unticking and confirming deletes the file.
    OpenSettings([&](TfrmSettingsDialog& d) {
        control<QCheckBox>(&d, "chbPersistSettings")->click();
        control<QPushButton>(&d, "btnCancel")->click();
    });
    EXPECT_TRUE(QFile::exists(path));
    OpenSettings([&](TfrmSettingsDialog& d) {
        EXPECT_TRUE(control<QCheckBox>(&d, "chbPersistSettings")->isChecked());
        control<QCheckBox>(&d, "chbPersistSettings")->click();
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(window.table()->PeriodCaptions(), TPeriodCaptions::ShellRight) << "the run keeps its settings";
}

TEST_F(SettingsIcon, AFailedWriteKeepsTheDialogOpenAndTheSettingsUnchanged)
{
    // A folder where the file belongs: no write can succeed.
    const QString path = TSettingsStore::DefaultPath();
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    QString message;
    const int before = window.settings().GroupNames;
    OpenSettings([&](TfrmSettingsDialog& d) {
        control<QCheckBox>(&d, "chbPersistSettings")->click();
        Choose(control<TRadioGroup>(&d, "rgGroupNames"), 1);
        QTimer::singleShot(0, &d, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                EXPECT_EQ(box->parentWidget(), &d);
                box->accept();
            }
        });
        control<QPushButton>(&d, "btnOk")->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays for another try";
        EXPECT_TRUE(control<QCheckBox>(&d, "chbPersistSettings")->isChecked());
        EXPECT_EQ(window.settings().GroupNames, before) << "nothing takes effect";
        EXPECT_FALSE(window.settings().Persist);
        QDir().rmdir(path);
        control<QPushButton>(&d, "btnOk")->click();
    });
    EXPECT_TRUE(message.contains(path)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("nicht übernommen"))) << message.toStdString();
    TTabulonSettings kept;
    EXPECT_EQ(TSettingsStore().Load(kept).result, TSettingsStore::LoadResult::Loaded);
    EXPECT_EQ(kept.GroupNames, 1);
    QFile::remove(path);
}

TEST_F(SettingsIcon, TheSettingsDialogOfStartUpBuildsNoPages)
{
    // Start-up makes one dialog that is never shown; the icon makes its own.
    const auto hidden = std::make_unique<THiddenWindows>(window);
    const TfrmSettingsDialog& never = *hidden->settingsDialog();
    EXPECT_FALSE(never.isVisible());
    EXPECT_EQ(never.findChild<QWidget*>(QStringLiteral("pnlColors")), nullptr);
    EXPECT_EQ(never.findChild<QWidget*>(QStringLiteral("btnOk")), nullptr);
    OpenSettings([](TfrmSettingsDialog& d) {
        EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("pnlColors")), nullptr);
        control<QPushButton>(&d, "btnCancel")->click();
    });
    EXPECT_EQ(never.findChild<QWidget*>(QStringLiteral("pnlColors")), nullptr);
}

}  // namespace
