#pragma once

#include "gui/app/MainWindow.h"
#include "support/FakeDetailsPopup.h"
#include "support/FakeShellOpener.h"
#include "support/FakeSystemPointer.h"
#include "support/FakeWindowFader.h"
#include "support/FakeWorkArea.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TChemicalElement;
class TPaintBox;

// A main window with the built-in table on the offscreen screen, whose
// pointer, work area, shell and fading are fakes the test controls.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // @return the window's control of that name and type; a missing one fails the test.
    template <typename T>
    T* control(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    TPaintBox* paintBox() const;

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
    ScopedSeam<SystemPointer> pointerGuard{setSystemPointer, &pointer};
    ScopedSeam<WorkArea> workAreaGuard{setWorkArea, &workArea};
    ScopedSeam<ShellOpener> shellGuard{setShellOpener, &shell};
    ScopedSeam<WindowFader> faderGuard{setWindowFader, &fader};
    FakeDetailsPopup popup;
    std::unique_ptr<TfrmMain> window;
};

// Runs the action on the next modal window that opens, which the action
// must close. Gives up after a few seconds.
void whenModalOpens(std::function<void(QWidget* modal)> action);
