#pragma once

#include "core/data/ElementProperties.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TChemicalElement;
class TPerodicTable;

// One column of the data sheet: its German heading (with the unit where it
// has one), the key the settings keep it under, its text for an element and,
// for columns that hold numbers, the number it sorts by.
struct TSheetColumn {
    QString key;
    QString heading;
    std::function<QString(const TChemicalElement&)> text;
    // Nothing where the value is unknown; unset for columns of plain text.
    std::function<std::optional<double>(const TChemicalElement&)> number;
    // What the value's text leaves unsaid ("geschätzt"), for its tooltip.
    std::function<QString(const TChemicalElement&)> notes = {};
    // Hidden until the user shows it.
    bool hiddenAtFirst = false;
    // The property the column shows, if it shows one.
    std::optional<TElementProperty> property = {};
    bool numeric() const { return bool(number); }
};

// @return the first number in a text of the element data, read with a German
// decimal comma ("55,845 u" 55.845, "[210] u" 210, "14,025 K (-259,125 °C)"
// 14.025), or nothing when the text holds no number.
std::optional<double> LeadingNumber(const QString& text);

// @return the data sheet's columns: the element's place in the table, its
// properties, then its other fields. The fields that the properties give as numbers (mass, melting
// and boiling point) are hidden at first.
const std::vector<TSheetColumn>& SheetColumns();
// @return the column's index among SheetColumns(), or -1 for an unknown key.
int SheetColumnIndex(QStringView key);
// @return the heading of a property with its unit: "Dichte (g/cm³)".
QString PropertyHeading(TElementProperty property);
// @return an element's value of the property in German notation without its
// unit ("2,20", "1312,0"), "Altertum" for a discovery in antiquity, or an
// empty text where it is unknown.
QString PropertyNumberText(int atomicNumber, TElementProperty property);

// The elements of a table, one row each in the order of their atomic numbers,
// with the sheet's columns. It reads the table's elements as they are, so a
// new edition shows after Reload().
class TElementSheetModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Where data() gives the number a numeric column sorts by (a double), or
    // an invalid value for an unknown one.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit TElementSheetModel(const TPerodicTable* table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // @return the element of a row, or nullptr outside the rows.
    const TChemicalElement* ElementOf(int row) const;
    // The element data changed (another edition): every row is read anew.
    void Reload();

private:
    const TPerodicTable* m_table;
};

// Sorts the sheet by any column, numbers as numbers with unknown values last
// in either order, and leaves out the elements the main window's search
// would hide.
class TElementSheetFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TElementSheetFilter(QObject* parent = nullptr);
    // Shows the rows whose element matches the text as the search box does.
    void SetSearchText(const QString& text);
    const QString& SearchText() const { return m_search; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_search;
};

// @return the rows as text for the clipboard or a file: a heading line, then
// one line for each row, the columns in the given order. With a tab as the
// separator the text pastes into a spreadsheet (tabs and line breaks inside
// a value become blanks); with a comma it is CSV after RFC 4180 (values with
// a comma, a quote or a line break are quoted, quotes doubled, lines ended
// by CR LF).
QString SheetText(const QAbstractItemModel& model, const QList<int>& rows, const QList<int>& columns, QChar separator);
