#include "gui/app/TableAccessible.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/AccessibilityEvents.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"
#include "support/ScopedSeam.h"

#include <QAccessible>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct RecordedEvents final : AccessibilityEvents {
    void send(QAccessibleEvent& event) override { events.emplace_back(event.type(), event.child()); }
    std::vector<std::pair<QAccessible::Event, int>> events;
};

class TableAccessibility : public ::testing::Test, public AccessibleTableSource {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(&canvas, clBtnFace, loBuiltIn);
        table->SetSize(926, 544);
        paintBox.resize(926, 544);
        paintBox.setFocusPolicy(Qt::StrongFocus);
        setAccessibleTableSource(&paintBox, this);
    }

    const TPerodicTable* AccessibleTable() const override { return table.get(); }
    int FocusedElement() const override { return focused; }

    QAccessibleInterface* tableInterface() { return QAccessible::queryAccessibleInterface(&paintBox); }

    RecordingCanvas canvas;
    std::unique_ptr<TPerodicTable> table;
    QWidget paintBox;
    int focused = 0;
    RecordedEvents recorded;
    const ScopedSeam<AccessibilityEvents> eventsGuard{setAccessibilityEvents, &recorded};
    std::vector<std::pair<QAccessible::Event, int>>& events = recorded.events;
};

TEST_F(TableAccessibility, IsAListOfAllElementsWithTheirNames)
{
    QAccessibleInterface* list = tableInterface();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_EQ(list->childCount(), 118);
    for (int n = 1; n <= 118; ++n) {
        QAccessibleInterface* item = list->child(n - 1);
        ASSERT_NE(item, nullptr) << n;
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        const TChemicalElementData& data = table->GetElement(n)->Data();
        EXPECT_EQ(item->text(QAccessible::Name),
                  QStringLiteral("%1, %2, Ordnungszahl %3").arg(data.Name, data.Symbol).arg(n));
        EXPECT_EQ(list->indexOfChild(item), n - 1);
    }
    EXPECT_EQ(list->child(25)->text(QAccessible::Name), u"Eisen, Fe, Ordnungszahl 26"_qs);
}

TEST_F(TableAccessibility, DescribesAnElementWithThePopupsData)
{
    const QString description = tableInterface()->child(25)->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(u"Übergangsmetalle, Masse 55,845 u, fest, Schmelzpunkt 1811 K (1538 °C)"_qs))
        << description.toStdString();
    EXPECT_TRUE(description.contains(u"CAS-Nummer 7439-89-6. Elektronegativität (Pauling) 1,83, "_qs))
        << description.toStdString();
    for (const QString& property : {u"Dichte 7,874 g/cm³"_qs, u"Erste Ionisierungsenergie 762,5 kJ/mol"_qs})
        EXPECT_TRUE(description.contains(property)) << property.toStdString();
    EXPECT_TRUE(description.endsWith(u"Entdeckungsjahr Altertum."_qs)) << description.toStdString();
    const QString neon = tableInterface()->child(9)->text(QAccessible::Description);
    EXPECT_TRUE(neon.contains(u"Elektronegativität (Pauling) keine Angabe"_qs)) << neon.toStdString();
    EXPECT_TRUE(neon.contains(u"(Gas bei 0 °C und 101,325 kPa)"_qs)) << neon.toStdString();
}

TEST_F(TableAccessibility, ElementsHiddenByTheSearchAreInvisible)
{
    table->ApplySearch(QStringLiteral("Eisen"));
    QAccessibleInterface* list = tableInterface();
    EXPECT_FALSE(list->child(25)->state().invisible);
    EXPECT_TRUE(list->child(0)->state().invisible);
    table->ApplySearch(QString());
    EXPECT_FALSE(list->child(0)->state().invisible);
}

TEST_F(TableAccessibility, ChildRectangleIsTheCellOnTheScreen)
{
    const QRect cell = table->GetElementRect(1).toQRect();
    EXPECT_EQ(tableInterface()->child(0)->rect(), QRect(paintBox.mapToGlobal(cell.topLeft()), cell.size()));
    const QPoint centre = paintBox.mapToGlobal(cell.center());
    EXPECT_EQ(tableInterface()->childAt(centre.x(), centre.y()), tableInterface()->child(0));
}

TEST_F(TableAccessibility, FocusMoveSendsTheFocusEventForTheElement)
{
    paintBox.show();
    paintBox.activateWindow();
    paintBox.setFocus();
    focused = 26;
    events.clear();
    notifyAccessibleTableFocus(&paintBox, 26);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, QAccessible::Focus);
    EXPECT_EQ(events.back().second, 25);
    EXPECT_TRUE(tableInterface()->child(25)->state().selected);
    EXPECT_FALSE(tableInterface()->child(0)->state().selected);
}

} // namespace
