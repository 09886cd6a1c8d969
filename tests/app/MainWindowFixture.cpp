#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/PaintBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest/QTest>

void MainWindowFixture::SetUp()
{
    window = std::make_unique<TfrmMain>();
    window->move(40, 30);
    ASSERT_NE(window->table(), nullptr);
    window->SetHintForm(&popup);
}

void MainWindowFixture::TearDown()
{
    // The window goes before the guards put the real seams back.
    window.reset();
}

TPaintBox* MainWindowFixture::paintBox() const
{
    return control<TPaintBox>("pbTable");
}

void MainWindowFixture::activate()
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

QPoint MainWindowFixture::cellCentre(int n) const
{
    return window->table()->GetElementRect(n).toQRect().center();
}

QPoint MainWindowFixture::toScreen(QPoint inTable) const
{
    return paintBox()->mapToGlobal(inTable);
}

void MainWindowFixture::moveTo(QPoint inTable)
{
    pointer.position = toScreen(inTable);
    window->pbTableMouseMove(paintBox(), Qt::NoModifier, inTable.x(), inTable.y());
}

void MainWindowFixture::hoverUntilShown(int n)
{
    window->pbTableMouseEnter();
    moveTo(cellCentre(n));
    tick();
    tick();
    ASSERT_TRUE(popup.shown);
}

TChemicalElement* MainWindowFixture::element(int n) const
{
    return window->table()->GetElement(n);
}

bool MainWindowFixture::highlighted(int n) const
{
    return element(n)->Graphics()->Flags() & gfHighlighted;
}

int MainWindowFixture::visibleCount() const
{
    int count = 0;
    for (int n = 1; n <= window->table()->Count(); ++n)
        count += element(n)->Graphics()->Visible() ? 1 : 0;
    return count;
}

void whenModalOpens(std::function<void(QWidget* modal)> action)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (modal)
            action(modal);
    });
    poll->start(10);
}
