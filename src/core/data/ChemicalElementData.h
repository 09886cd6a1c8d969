#pragma once

#include <QString>

#include <array>

// The fifteen text fields of one element, in the order the element data
// stream stores them. Any field may be empty.
class TChemicalElementData {
public:
    QString Name;
    QString Symbol;
    QString AtomicNumber;
    QString Category;
    QString Group;
    QString Period;
    QString Block;
    QString Appearance;
    QString Phase;
    QString CASNumber;
    QString ElectronConfiguration;
    QString AtomicMass;
    QString AtomicRadius;
    QString MeltingPoint;
    QString BoilingPoint;

    static constexpr int kFieldCount = 15;

    // The fields in stream order, for code that treats them all alike.
    std::array<QString*, kFieldCount> fields()
    {
        return {&Name, &Symbol, &AtomicNumber, &Category, &Group, &Period, &Block, &Appearance, &Phase,
                &CASNumber, &ElectronConfiguration, &AtomicMass, &AtomicRadius, &MeltingPoint, &BoilingPoint};
    }
    std::array<const QString*, kFieldCount> fields() const
    {
        return {&Name, &Symbol, &AtomicNumber, &Category, &Group, &Period, &Block, &Appearance, &Phase,
                &CASNumber, &ElectronConfiguration, &AtomicMass, &AtomicRadius, &MeltingPoint, &BoilingPoint};
    }
    // @return whether every field is empty.
    bool IsEmpty() const
    {
        for (const QString* field : fields())
            if (!field->isEmpty())
                return false;
        return true;
    }
    static const std::array<const char*, kFieldCount>& fieldNames()
    {
        static const std::array<const char*, kFieldCount> names = {
            "Name", "Symbol", "AtomicNumber", "Category", "Group", "Period", "Block", "Appearance", "Phase",
            "CASNumber", "ElectronConfiguration", "AtomicMass", "AtomicRadius", "MeltingPoint", "BoilingPoint"};
        return names;
    }
};
