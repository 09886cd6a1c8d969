// Every window as a screen reader finds it: each control named in German by
// what a sighted user reads beside it, never by its value alone, and with the
// role of what it does; windows that are not shown are not there at all.
#include "MainWindowFixture.h"

#include "core/platform/ShownWindowsAccessible.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/HiddenWindows.h"
#include "gui/views/DataSheet.h"
#include "gui/views/LoadProgress.h"
#include "gui/views/TrendChartWindow.h"
#include "gui/widgets/LinkLabel.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <map>

namespace {

constexpr int kIron = 26;
// Pictures smaller than this in either direction are decoration.
constexpr int kContentPicture = 32;

// Roles that must have a proper name and that the keyboard may stop at. Progress bars and pictures
// are left out here, as Check has conditions of its own for them.
bool interactive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::Link:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// @return the role a widget of this class must have, or NoRole where any will do.
QAccessible::Role expectedRole(const QObject* object)
{
    if (qobject_cast<const TLinkLabel*>(object))
        return QAccessible::Link;
    // Check boxes and radio buttons are QAbstractButtons too, so they must be asked about before
    // the general button case below, which would let any role pass for them.
    if (qobject_cast<const QCheckBox*>(object))
        return QAccessible::CheckBox;
    if (qobject_cast<const QRadioButton*>(object))
        return QAccessible::RadioButton;
    // A button that can be checked may report any role; one that cannot must be a plain button.
    if (const auto* button = qobject_cast<const QAbstractButton*>(object))
        return button->isCheckable() ? QAccessible::NoRole : QAccessible::Button;
    if (qobject_cast<const QComboBox*>(object))
        return QAccessible::ComboBox;
    // Scroll bars and dials are QAbstractSliders as well; the class name keeps them out.
    if (qobject_cast<const QAbstractSlider*>(object) && object->inherits("QSlider"))
        return QAccessible::Slider;
    if (qobject_cast<const QLineEdit*>(object))
        return QAccessible::EditableText;
    if (qobject_cast<const QTreeWidget*>(object))
        return QAccessible::Tree;
    if (qobject_cast<const QListWidget*>(object))
        return QAccessible::List;
    if (qobject_cast<const QProgressBar*>(object))
        return QAccessible::ProgressBar;
    return QAccessible::NoRole;
}

// @return why the name does not name the control, or an empty text.
QString nameFault(const QString& name, const QString& value)
{
    // The tests run in order and the first fault found is the one returned, so blanks around a
    // name are reported only when the name is otherwise sound.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("no name");
    // Both patterns are needed: "#FF8C00" holds enough letters to pass the second one, so the
    // first must catch it. The second wants two letters, so "26" and "H" both fail. A colour code
    // inside a longer name, as in "Orange (#FF8C00)", is fine because the first pattern is tied to
    // both ends.
    static const QRegularExpression hexColour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    static const QRegularExpression letters(QStringLiteral("\\p{L}.*\\p{L}"));
    if (hexColour.match(trimmed).hasMatch() || !letters.match(trimmed).hasMatch())
        return QStringLiteral("a name of no words");
    // Both sides are compared without outer blanks, so a value of " Eisen " still counts as the
    // same text as the name "Eisen".
    if (!value.isEmpty() && trimmed == value.trimmed())
        return QStringLiteral("named by its value");
    if (trimmed != name)
        return QStringLiteral("blanks around the name");
    return {};
}

// Goes through one accessible tree from its root and gathers every fault as a line of text instead
// of stopping at the first. The names of links and buttons are remembered for the life of the
// object, so two of them clash only within the same walk.
class TreeWalk {
public:
    explicit TreeWalk(QString where) : m_where(std::move(where)) {}

    void Walk(QAccessibleInterface* node, int depth = 0)
    {
        // An invisible node takes its whole subtree with it. The root has depth 0 and nodes down
        // to depth 64 are checked; the bound ends the recursion should a tree lead back into
        // itself.
        if (!node || !node->isValid() || node->state().invisible || depth > 64)
            return;
        Check(node);
        for (int i = 0; i < node->childCount(); ++i)
            Walk(node->child(i), depth + 1);
    }

    QStringList faults;

private:
    void Check(QAccessibleInterface* node)
    {
        const QAccessible::Role role = node->role();
        QObject* object = node->object();
        // Null for nodes that have no widget behind them, such as the items of a list; these skip
        // the widget checks but still go through the checks by role.
        const auto* widget = qobject_cast<const QWidget*>(object);
        QString name = node->text(QAccessible::Name);
        // Qt on Linux names a choice box by its current text and tells its
        // label by a relation, which is what screen readers read out.
        if (role == QAccessible::ComboBox) {
            // Only the first label counts. Without a label the box keeps its own text as its name,
            // which nameFault then reports if it equals the value.
            const auto labels = node->relations(QAccessible::Label);
            if (!labels.isEmpty() && labels.first().first)
                name = labels.first().first->text(QAccessible::Name);
        }
        // Tells in a fault message where the node is: the window and page, then the object name
        // or, lacking one, the role's number in brackets, then the name as read.
        const QString label = m_where + QStringLiteral(" / ")
            + (object && !object->objectName().isEmpty() ? object->objectName() : QStringLiteral("(%1)").arg(role))
            + QStringLiteral(" \"") + name + QStringLiteral("\"");

        if (widget) {
            const QAccessible::Role expected = expectedRole(widget);
            if (expected != QAccessible::NoRole && role != expected)
                faults << label + QStringLiteral(": role %1 instead of %2").arg(role).arg(expected);
            // The hand cursor promises a click.
            if (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor
                && role != QAccessible::Link && role != QAccessible::Button && role != QAccessible::Graphic)
                faults << label + QStringLiteral(": clickable, but neither a link nor a button (role %1)").arg(role);
            // A scrolling box takes the keyboard for what it shows; it says what that is.
            const bool namedScrollBox = widget->inherits("QAbstractScrollArea") && !name.trimmed().isEmpty();
            // Each condition excuses a widget that may take the focus: a window itself, a disabled
            // widget, or one that hands the focus on to another. A widget with an expected role is
            // left out because a wrong role was already reported above. Click focus alone does not
            // have the tab bit and so does not count.
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isWindow()
                && !widget->focusProxy() && !interactive(role) && expected == QAccessible::NoRole && !namedScrollBox)
                faults << label + QStringLiteral(": the keyboard reaches it, but it is no control (role %1)").arg(role);
        }
        if (interactive(role) || role == QAccessible::ProgressBar) {
            // Only these roles have their value compared with the name; for the others nameFault
            // gets an empty value and skips that test.
            const bool holdsValue = role == QAccessible::ComboBox || role == QAccessible::Slider
                || role == QAccessible::EditableText || role == QAccessible::SpinBox;
            const QString fault = nameFault(name, holdsValue ? node->text(QAccessible::Value) : QString());
            if (!fault.isEmpty())
                faults << label + QStringLiteral(": ") + fault;
            if (role == QAccessible::Link || role == QAccessible::Button) {
                QAccessibleActionInterface* actions = node->actionInterface();
                // A disabled link or button need not offer the press action.
                if (!node->state().disabled
                    && (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction())))
                    faults << label + QStringLiteral(": cannot be pressed");
                // Links and buttons share one map, so a link and a button of the same name clash
                // too. The entry is then overwritten: a third control of that name is reported
                // against the second, not the first.
                if (m_pressable.contains(name))
                    faults << label + QStringLiteral(": the same name as ") + m_pressable[name];
                m_pressable[name] = label;
            }
        }
        if (role == QAccessible::Graphic) {
            const QRect area = node->rect();
            // Both sides must reach the limit: a picture of 32 by 32 needs a name, one of 200 by
            // 31 does not.
            if (area.width() >= kContentPicture && area.height() >= kContentPicture && name.trimmed().isEmpty())
                faults << label + QStringLiteral(": a picture without a name");
        }
    }

    QString m_where;
    std::map<QString, QString> m_pressable;
};

// Reads the names directly below the application's root, in the order the root gives them. Without
// a root the list is empty, which the comparisons in the test then show as a failure.
QStringList shownWindowTitles()
{
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(qApp);
    QStringList titles;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i))
            titles << child->text(QAccessible::Name);
    return titles;
}

class AccessibilityTree : public MainWindowFixture {
protected:
    void SetUp() override
    {
        installShownWindowsAccessible();
        // A fatal failure inside a called function leaves only that function. The macro makes
        // SetUp return as well, so the lines below do not go on with a window that is not ready.
        ASSERT_NO_FATAL_FAILURE(MainWindowFixture::SetUp());
        ASSERT_NO_FATAL_FAILURE(activate());
        hidden = std::make_unique<THiddenWindows>(*window);
        TChemicalElement* iron = window->table()->GetElement(kIron);
        hidden->hintForm()->LoadElement(iron);
        hidden->imageBrowser()->LoadElement(iron);
    }
    void TearDown() override
    {
        // The hidden windows were made with a reference to the main window, so they go before the
        // base class clears up. After a SetUp that broke off early the pointer is null and this
        // does nothing.
        hidden.reset();
        MainWindowFixture::TearDown();
    }

    // Walks the shown window; where it chooses among pages with a tree, once per node.
    QStringList WalkWindow(QWidget* shown)
    {
        QStringList faults;
        const auto walk = [&](const QString& where) {
            // Lets the events that showing a window or choosing a node has queued take effect
            // before the tree is read.
            QApplication::processEvents();
            // A new walk for each page, so a button that appears on several pages is not reported
            // as a duplicate of itself.
            TreeWalk tree(where);
            tree.Walk(QAccessible::queryAccessibleInterface(shown));
            faults << tree.faults;
        };
        const QString title = shown->windowTitle();
        QList<QTreeWidget*> navigation;
        // findChildren also reaches into dialogs that are children of this window; their trees
        // must not steer the walk here.
        for (QTreeWidget* tree : shown->findChildren<QTreeWidget*>())
            if (tree->window() == shown)
                navigation << tree;
        if (navigation.isEmpty()) {
            walk(title);
            return faults;
        }
        for (QTreeWidget* tree : navigation) {
            // The iterator visits nested items as well as the top ones. The last node stays chosen
            // afterwards.
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                tree->setCurrentItem(*it);
                walk(title + QStringLiteral(" / ") + (*it)->text(0));
            }
        }
        return faults;
    }

    std::unique_ptr<THiddenWindows> hidden;
};

TEST_F(AccessibilityTree, OnlyTheShownWindowsAreInTheTree)
{
    // The other windows already exist at this point, made in SetUp, so this shows that merely
    // existing does not put a window into the tree.
    EXPECT_EQ(shownWindowTitles(), QStringList(window->windowTitle()));
    // A window that was shown once keeps its platform window when hidden.
    hidden->imageBrowser()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hidden->imageBrowser()));
    EXPECT_EQ(shownWindowTitles(), QStringList({window->windowTitle(), hidden->imageBrowser()->windowTitle()}));
    hidden->imageBrowser()->hide();
    QApplication::processEvents();
    EXPECT_EQ(shownWindowTitles(), QStringList(window->windowTitle()));
}

// Every window the program has, each shown in turn: the ones that exist
// beside the main window and a settings dialog opened as the gear opens it.
TEST_F(AccessibilityTree, EveryControlOfEveryWindowIsNamedAndHasItsRole)
{
    // The load-progress window shows only while the table loads at start.
    auto* progress = new TfrmLoadProgress;
    progress->step(QStringLiteral("Eisen"), 26);
    auto* settingsDialog = new TfrmSettingsDialog(window.get(), hidden->hintForm());
    settingsDialog->SetPreviewElement(window->table()->GetElement(83));
    settingsDialog->LoadSettings(window->settings());
    // The data sheet and the chart, made when first opened, and closed again.
    window->OpenDataSheet();
    window->OpenTrendChart();
    window->dataSheet()->close();
    window->trendChart()->close();

    QStringList faults;
    int walked = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Popups, menus and tool tips are not windows to be walked on their own. The last two are
        // told by class name.
        if (!top->isWindow() || top->windowType() == Qt::Popup || top->windowType() == Qt::Desktop
            || top->inherits("QMenu") || top->inherits("QTipLabel"))
            continue;
        // A window is left as it was found: one that was hidden is shown for its walk only, so it
        // does not stand among the shown windows during the next.
        const bool wasShown = top->isVisible();
        if (!wasShown) {
            top->show();
            // Noted as a fault and not asserted, so the remaining windows are still walked.
            if (!QTest::qWaitForWindowExposed(top))
                faults << top->objectName() + QStringLiteral(": could not be shown");
        }
        faults << WalkWindow(top);
        ++walked;
        if (!wasShown)
            top->hide();
    }
    // The main window and the other windows at least: the popup, the picture
    // viewer, the browser window, the settings dialogs, the load progress,
    // the data sheet and the chart.
    EXPECT_GE(walked, 9);
    // One fault to a line, so a single run lists everything that is wrong in all windows.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    settingsDialog->reject();
    progress->close();
}

TEST_F(AccessibilityTree, ThePictureViewerNamesItsPhotograph)
{
    constexpr int kBeryllium = 4;
    TfrmImageBrowser* viewer = hidden->imageBrowser();
    viewer->LoadElement(window->table()->GetElement(kBeryllium));
    // Stops the test here when the first picture is missing, as the names expected below depend on
    // it.
    ASSERT_NE(viewer->Picture(0), nullptr) << "no picture archive in reach";
    // Looks no further than the second picture. With only one, the name must end in "1 von 1" and
    // the steps with the buttons are left out.
    const int count = viewer->Picture(1) ? 2 : 1;
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QWidget* image = viewer->findChild<QWidget*>(QStringLiteral("imgImage"));
    ASSERT_NE(image, nullptr);
    QAccessibleInterface* photo = QAccessible::queryAccessibleInterface(image);
    EXPECT_EQ(photo->role(), QAccessible::Graphic);
    EXPECT_EQ(photo->text(QAccessible::Name), QStringLiteral("Foto: Beryllium, 1 von %1").arg(count));
    if (count == 2) {
        viewer->findChild<QAbstractButton*>(QStringLiteral("btnNext"))->click();
        // The same interface is read again after the click, so the name has to follow the picture
        // that is shown and not stay as it was at first.
        EXPECT_EQ(photo->text(QAccessible::Name), QStringLiteral("Foto: Beryllium, 2 von 2"));
        viewer->findChild<QAbstractButton*>(QStringLiteral("btnPrevious"))->click();
        EXPECT_EQ(photo->text(QAccessible::Name), QStringLiteral("Foto: Beryllium, 1 von 2"));
    }
    viewer->hide();
}

// The names a screen reader reads for the controls a sighted user reads labels beside.
TEST_F(AccessibilityTree, ControlsSayWhatTheyAreFor)
{
    const auto nameOf = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
    EXPECT_EQ(nameOf(control<QCheckBox>("chbFullName")), QStringLiteral("Voller Name"));
    EXPECT_EQ(nameOf(control<QCheckBox>("chbAtomicMass")), QStringLiteral("Atommasse"));
    // The box knows the label that names it.
    const auto labels = QAccessible::queryAccessibleInterface(control<QWidget>("chbFullName"))->relations(QAccessible::Label);
    // Must be fatal: the next line takes the first entry, which an empty list does not have.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->object(), control<QLabel>("lblFullName"));
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(control<QWidget>("lblWikipediaLink"));
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("Wikipedia - Periodensystem"));
    // Presses the link through the accessible interface, as a screen reader does, without any
    // mouse event.
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(shell.opened.size(), 1u) << "pressing the link opens the article";
    QAccessibleInterface* gear = QAccessible::queryAccessibleInterface(control<QWidget>("imgSettings"));
    EXPECT_EQ(gear->role(), QAccessible::Button);
    EXPECT_EQ(gear->text(QAccessible::Name), QStringLiteral("Einstellungen"));

    TfrmSettingsDialog dialog(nullptr, nullptr);
    TTabulonSettings settings;
    // The colour number holds red in its lowest byte: 0x008CFF is red FF, green 8C and blue 00,
    // which the name below gives as #FF8C00.
    settings.SetColor(1, 0x008CFF);
    dialog.LoadSettings(settings);
    const auto named = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(dialog.findChild<QWidget*>(QString::fromLatin1(name)))
            ->text(QAccessible::Name);
    };
    // The name joins what the box is for with the colour chosen in it, so it is more than the bare
    // value that nameFault objects to.
    EXPECT_EQ(named("cobAlkalineEarthMetalsColors"), QStringLiteral("Farbe der Erdalkalimetalle: Orange (#FF8C00)"));
    EXPECT_EQ(named("lblHalogensColors"), QStringLiteral("Benutzerdefinierte Farbe der Halogene"));
    EXPECT_EQ(named("btnSelectFont"), QStringLiteral("Schriftart wählen"));
    EXPECT_EQ(named("trbHintFormDelay"), QStringLiteral("Verzögerung bis zum Einblenden"));
    // The slider's position is told by the description, while its name stays the same. Only a
    // colour was set above, so the 100 milliseconds come from settings whose delay was left
    // untouched.
    auto* delay = dialog.findChild<QWidget*>(QStringLiteral("trbHintFormDelay"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(delay)->text(QAccessible::Description),
              QStringLiteral("100 Millisekunden"));
}

}  // namespace
