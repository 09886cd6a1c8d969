/*
 * Presents the chemical elements as a sheet that can be searched, sorted and exported.
 * SheetColumns builds one fixed list of columns, each carrying the functions that read its text,
 * number and notes from an element; a column number in the model and the filter is a position in
 * that list. TElementSheetModel turns the list into cells on demand, and TElementSheetFilter
 * orders them by the model's SortRole, where an invalid value means unknown. SheetText works on
 * any item model and writes the chosen cells as tab-separated or CSV text.
 */
#include "core/table/ElementSheet.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"

#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace {
TSheetColumn textColumn(const char* key, const QString& heading, QString TChemicalElementData::*field)
{
    // The empty last member leaves the column without a number function; numberColumn adds one.
    return {QString::fromLatin1(key), heading, [field](const TChemicalElement& e) { return e.Data().*field; }, {}};
}

TSheetColumn numberColumn(const char* key, const QString& heading, QString TChemicalElementData::*field)
{
    TSheetColumn column = textColumn(key, heading, field);
    // The cell still shows the whole text; the number read from it serves for sorting.
    column.number = [field](const TChemicalElement& e) { return LeadingNumber(e.Data().*field); };
    return column;
}

// Known since antiquity sorts before every year.
constexpr double kAntiquity = -std::numeric_limits<double>::infinity();

// The atomic number is stored as text; toInt gives 0 if it is not a whole number.
int atomicNumberOf(const TChemicalElement& e)
{
    return e.Data().AtomicNumber.toInt();
}

TSheetColumn propertyColumn(const TElementPropertyInfo& info)
{
    // The functions below capture this copy and not info, so they do not depend on how long info
    // lives.
    const TElementProperty p = info.property;
    TSheetColumn column{QString::fromLatin1(info.key), PropertyHeading(p),
                        [p](const TChemicalElement& e) { return PropertyNumberText(atomicNumberOf(e), p); },
                        [p](const TChemicalElement& e) -> std::optional<double> {
                            const TPropertyValue v = TElementProperties::builtIn().value(atomicNumberOf(e), p);
                            // A known value wins over the antiquity note. With neither, the result
                            // is empty and the row sorts as unknown.
                            if (!v.value && v.has(pnAntiquity))
                                return kAntiquity;
                            return v.value;
                        }};
    column.notes = [p](const TChemicalElement& e) {
        return TElementProperties::builtIn().formatNotes(atomicNumberOf(e), p);
    };
    column.property = p;
    return column;
}

// This format has no quoting, so a tab or line break inside a value would shift the cells after
// it. Each such character becomes one blank, "\r\n" therefore two.
QString tsvValue(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

// Quotes a value only where needed and doubles the quotes inside it. The German number 1,008
// becomes "1,008" in quotes, since its comma would otherwise split the cell.
QString csvValue(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
}

std::optional<double> LeadingNumber(const QString& text)
{
    // The pattern is not anchored, so the first number anywhere in the text counts: "ca. 12,5 pm"
    // gives 12.5. A hyphen or a minus sign directly before the digits makes it negative.
    static const QRegularExpression number(QStringLiteral("[-−]?\\d+(?:,\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured();
    digits.replace(u'−', u'-').replace(u',', u'.');
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

const std::vector<TSheetColumn>& SheetColumns()
{
    using D = TChemicalElementData;
    static const std::vector<TSheetColumn> columns = {
        numberColumn("AtomicNumber", QStringLiteral("Ordnungszahl"), &D::AtomicNumber),
        textColumn("Symbol", QStringLiteral("Symbol"), &D::Symbol),
        textColumn("Name", QStringLiteral("Name"), &D::Name),
        textColumn("Category", QStringLiteral("Serie"), &D::Category),
        numberColumn("Group", QStringLiteral("Gruppe"), &D::Group),
        numberColumn("Period", QStringLiteral("Periode"), &D::Period),
        textColumn("Block", QStringLiteral("Block"), &D::Block),
        textColumn("Appearance", QStringLiteral("Aussehen"), &D::Appearance),
        textColumn("Phase", QStringLiteral("Zustand"), &D::Phase),
        textColumn("CASNumber", QStringLiteral("CAS-Nummer"), &D::CASNumber),
        textColumn("ElectronConfiguration", QStringLiteral("Elektronenkonfiguration"), &D::ElectronConfiguration),
        numberColumn("AtomicMassText", QStringLiteral("Atommasse (Angabe)"), &D::AtomicMass),
        numberColumn("AtomicRadius", QStringLiteral("Atomradius (pm)"), &D::AtomicRadius),
        numberColumn("MeltingPointText", QStringLiteral("Schmelzpunkt (Angabe)"), &D::MeltingPoint),
        numberColumn("BoilingPointText", QStringLiteral("Siedepunkt (Angabe)"), &D::BoilingPoint),
    };
    // Built once on the first call, so the returned reference and the positions in the list stay
    // valid while the program runs.
    static const std::vector<TSheetColumn> all = [] {
        // The properties follow the place in the table, before the long texts.
        constexpr std::size_t kBeforeProperties = 7;
        // The first seven entries run from AtomicNumber to Block. Adding or removing one among
        // them means changing kBeforeProperties too, or the properties land in a different place.
        std::vector<TSheetColumn> c(columns.begin(), columns.begin() + kBeforeProperties);
        for (const TElementPropertyInfo& info : allPropertyInfos())
            c.push_back(propertyColumn(info));
        c.insert(c.end(), columns.begin() + kBeforeProperties, columns.end());
        // The key's ending decides this, so AtomicMassText, MeltingPointText and BoilingPointText
        // start hidden. Renaming a key can change whether its column shows.
        for (TSheetColumn& column : c)
            column.hiddenAtFirst = column.key.endsWith(u"Text");
        return c;
    }();
    return all;
}

int SheetColumnIndex(QStringView key)
{
    const auto& columns = SheetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].key == key)
            return int(i);
    return -1;
}

QString PropertyHeading(TElementProperty property)
{
    const TElementPropertyInfo& info = propertyInfo(property);
    return info.unit.isEmpty() ? info.name : info.name + QStringLiteral(" (") + info.unit + u')';
}

QString PropertyNumberText(int atomicNumber, TElementProperty property)
{
    const TPropertyValue v = TElementProperties::builtIn().value(atomicNumber, property);
    if (!v.value)
        return v.has(pnAntiquity) ? QStringLiteral("Altertum") : QString();
    // German notation has a decimal comma; without the group separator 1234.5 at one decimal reads
    // "1234,5" and not "1.234,5".
    QLocale german(QLocale::German);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(*v.value, 'f', v.decimals);
}

TElementSheetModel::TElementSheetModel(const TPerodicTable* table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table)
{
}

int TElementSheetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() || !m_table ? 0 : m_table->Count();
}

int TElementSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(SheetColumns().size());
}

const TChemicalElement* TElementSheetModel::ElementOf(int row) const
{
    // Rows count from 0, the table's elements from 1. Callers must expect null, as there may be no
    // table.
    return m_table ? m_table->GetElement(row + 1) : nullptr;
}

QVariant TElementSheetModel::data(const QModelIndex& index, int role) const
{
    const TChemicalElement* element = index.isValid() ? ElementOf(index.row()) : nullptr;
    if (!element || index.column() >= columnCount())
        return {};
    const TSheetColumn& column = SheetColumns()[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole: {
        // Values of several lines (the appearance of carbon) stay on one row.
        QString text = column.text(*element);
        // The pair "\r\n" has to go first; replacing "\n" alone would leave the "\r" in the text.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(u'\n', QStringLiteral(" / "));
        return text;
    }
    case Qt::ToolTipRole: {
        const QString notes = column.notes ? column.notes(*element) : QString();
        const QString text = column.text(*element);
        return notes.isEmpty() ? text : text + QStringLiteral(" (") + notes + u')';
    }
    case Qt::TextAlignmentRole:
        return column.numeric() ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case SortRole:
        // Numbers are handed over as doubles, so that 9 sorts before 10. The invalid QVariant for
        // a missing number is what lessThan recognises as unknown.
        if (column.numeric()) {
            const auto value = column.number(*element);
            return value ? QVariant(*value) : QVariant();
        }
        return column.text(*element);
    default:
        return {};
    }
}

QVariant TElementSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers come from the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return SheetColumns()[std::size_t(section)].heading;
    return {};
}

void TElementSheetModel::Reload()
{
    // The model stores no cells, so there is nothing to refill here: the reset makes views and the
    // filter read the elements again. Views lose their selection with it.
    beginResetModel();
    endResetModel();
}

TElementSheetFilter::TElementSheetFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(TElementSheetModel::SortRole);
    setSortLocaleAware(true);
}

void TElementSheetFilter::SetSearchText(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    invalidateFilter();
}

// The search text goes to the element itself, not to the cells, so hiding columns does not change
// the result. Rows are rejected when the source is not a TElementSheetModel or has no element
// there.
bool TElementSheetFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const auto* model = qobject_cast<const TElementSheetModel*>(sourceModel());
    const TChemicalElement* element = model ? model->ElementOf(sourceRow) : nullptr;
    return element && element->MatchesSearch(m_search);
}

bool TElementSheetFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Both indexes belong to the source model, so the column fits SheetColumns and the row is the
    // unsorted one.
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const bool numeric = SheetColumns()[std::size_t(left.column())].numeric();
    if (numeric) {
        // Unknown values stay at the end whichever way the column is sorted;
        // the view reverses the order for a descending sort.
        const bool descending = sortOrder() == Qt::DescendingOrder;
        if (!a.isValid() || !b.isValid()) {
            if (a.isValid() == b.isValid())
                return left.row() < right.row();
            // Exactly one value is missing here. With 5 against unknown, ascending makes 5 the
            // smaller; descending makes the unknown the smaller, and the reversal then puts it
            // last again.
            return descending ? !a.isValid() : !b.isValid();
        }
        const double x = a.toDouble(), y = b.toDouble();
        // Antiquity arrives as minus infinity, a valid value, so it sorts before the years and
        // apart from the unknown ones.
        if (x != y)
            return x < y;
        return left.row() < right.row();
    }
    const QString x = a.toString(), y = b.toString();
    // Empty texts are unknown too.
    if (x.isEmpty() != y.isEmpty())
        return sortOrder() == Qt::DescendingOrder ? x.isEmpty() : y.isEmpty();
    const int order = QString::localeAwareCompare(x, y);
    // Texts that compare equal fall back to the source row, which keeps their order definite; a
    // descending sort reverses that too.
    return order != 0 ? order < 0 : left.row() < right.row();
}

QString SheetText(const QAbstractItemModel& model, const QList<int>& rows, const QList<int>& columns, QChar separator)
{
    // The separator alone picks the format: a tab gives plain lines with blanks for breaks,
    // anything else gives CSV quoting and "\r\n" line ends.
    const bool csv = separator != u'\t';
    const QString lineEnd = csv ? QStringLiteral("\r\n") : QStringLiteral("\n");
    const auto value = [csv](const QString& text) { return csv ? csvValue(text) : tsvValue(text); };
    QStringList cells;
    for (const int column : columns)
        cells << value(model.headerData(column, Qt::Horizontal).toString());
    // The heading line is written even when rows is empty, and the last line also gets a line end.
    QString text = cells.join(separator) + lineEnd;
    for (const int row : rows) {
        cells.clear();
        // Rows and columns are positions in the model passed in, so with the filter as model they
        // follow its current sorting and search. The display text is used, in which the element
        // sheet has already turned "\n" into " / ".
        for (const int column : columns)
            cells << value(model.index(row, column).data().toString());
        text += cells.join(separator) + lineEnd;
    }
    return text;
}
