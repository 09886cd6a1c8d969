#pragma once

#include <QString>

class QWidget;
class TChemicalElement;
class TPerodicTable;

// What a screen reader is told about the table: the model it shows and the
// element that has the keyboard focus. The main window answers it.
class AccessibleTableSource {
public:
    virtual ~AccessibleTableSource() = default;
    // @return the table model, or nullptr when none was loaded.
    virtual const TPerodicTable* AccessibleTable() const = 0;
    // @return the number of the element with the keyboard focus, or 0.
    virtual int FocusedElement() const = 0;
};

// Makes the paint box describe itself as a list of the 118 elements, its
// children: one item per element with its name, its data as a sentence, its
// cell's rectangle, and invisible while the search hides it.
void setAccessibleTableSource(QWidget* paintBox, const AccessibleTableSource* source);

// Tells assistive technology that the focus moved to element n of the paint box.
void notifyAccessibleTableFocus(QWidget* paintBox, int n);

// @return the name a screen reader reads for an element: "Eisen, Fe, Ordnungszahl 26".
QString AccessibleElementName(const TChemicalElement& element);
// @return the element's popup data as one sentence:
// "Übergangsmetalle, Masse 55,845 u, fest, …".
QString AccessibleElementDescription(const TChemicalElement& element);
