#pragma once

#include "gui/app/TableAccessible.h"

#include <QObject>

class QKeyEvent;
class QPoint;
class QString;
class QWidget;
class TPerodicTable;

// The popup's three actions that the keyboard reaches while the popup shows
// the focused element.
enum class TDetailsAction { Article, Video, Pictures };

// What the keyboard asks of the main window around the table.
class TableKeyboardHost {
public:
    virtual ~TableKeyboardHost() = default;
    // @return the table model, or nullptr when none was loaded.
    virtual TPerodicTable* KeyboardTable() const = 0;
    // Any key pressed in the table: a popup the pointer brought up goes, and
    // the hover timer waits for the pointer to move before it shows one again.
    virtual void KeyboardUsed() = 0;
    // Enter: opens element n's article, as a click on its cell does.
    virtual void OpenElementArticle(int n) = 0;
    // Space or the context-menu key: the popup for element n beside the screen point.
    virtual void ShowDetailsBeside(int n, const QPoint& screenPoint) = 0;
    // @return true while the popup shows element n.
    virtual bool DetailsShownFor(int n) const = 0;
    // Escape: hides the popup. @return false when none was shown.
    virtual bool HideDetails() = 0;
    virtual void ActivateDetails(TDetailsAction action) = 0;
    // A printable character typed in the table goes on in the search box.
    virtual void StartSearchWith(const QString& text) = 0;
};

// Lets the keyboard walk the table: the paint box takes the focus by Tab or
// a click, shows it to the keyboard's user as a frame on one element, and its
// keys move, open and show details. Installs itself as the paint box's event filter, and tells
// screen readers what the paint box shows.
class TTableKeyboard final : public QObject, public AccessibleTableSource {
public:
    TTableKeyboard(QWidget* paintBox, TableKeyboardHost& host);
    ~TTableKeyboard() override;

    // @return the element that has or last had the keyboard focus, 0 before the first focus.
    int FocusedElement() const override { return m_focused; }
    const TPerodicTable* AccessibleTable() const override { return m_host.KeyboardTable(); }
    // Moves the focus frame to element n and tells assistive technology.
    void MoveFocusTo(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent& event);
    void showFrame(bool on);

    QWidget* m_paintBox;
    TableKeyboardHost& m_host;
    int m_focused = 0;
    // The frame is for whoever works with the keys: Tab into the table or a
    // key in it shows it, a click hides it until the next key.
    bool m_frameWanted = false;
};
