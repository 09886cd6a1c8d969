#pragma once

#include "app/MainWindow.h"
#include "support/FakeDetailsPopup.h"
#include "support/FakeShellOpener.h"
#include "support/FakeSystemPointer.h"
#include "support/FakeWindowFader.h"
#include "support/FakeWorkArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TChemicalElement;

// A main window with the built-in table on the offscreen screen, whose
// pointer, work area, shell and fading are fakes the test controls.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window and waits until it is the active window.
    void activate();
    // @return the centre of element N's cell in paint-box pixels.
    QPoint cellCentre(int n) const;
    QPoint toScreen(QPoint inTable) const;
    // A pointer move over the table as the window system reports it; the
    // system pointer goes there too.
    void moveTo(QPoint inTable);
    void tick() { window->tmrHintTimerTimer(); }
    // Moves onto element N and lets the timer tick until the popup shows.
    void hoverUntilShown(int n);
    TChemicalElement* element(int n) const;
    bool highlighted(int n) const;
    int visibleCount() const;

    FakeSystemPointer pointer;
    FakeWorkArea workArea;
    FakeShellOpener shell;
    FakeWindowFader fader;
    FakeDetailsPopup popup;
    std::unique_ptr<TfrmMain> window;
};

// Runs the action on the next modal window that opens, which the action
// must close. Gives up after a few seconds.
void whenModalOpens(std::function<void(QWidget* modal)> action);
