/*
 * Builds the window that lists the elements as a table, which can be filtered, sorted, copied and
 * saved as CSV. Data flows from the model through the filter into the view, so a row number taken
 * from the view is the filter's and must pass through mapToSource() before the model is asked for
 * its element. A column number, by contrast, is the index into SheetColumns() for the model, the
 * view and the sort box alike. The header's sort indicator holds the sort state; the sort box and
 * the check box drive it and are set from it. Copying and saving read from the filter, so they
 * yield the rows and columns in the order on the screen.
 */
#include "gui/views/DataSheet.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/SafeFile.h"
#include "core/table/ElementSheet.h"
#include "core/table/PeriodicTable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QSize kStartSize(900, 520);
}

// Qt::Window makes this a window of its own even with a parent, which still owns it. The start
// state is set before the signals are connected, so none of it is reported to the handlers below.
TfrmDataSheet::TfrmDataSheet(const TPerodicTable* table, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(new TElementSheetModel(table, this)), m_filter(new TElementSheetFilter(this))
{
    setObjectName(QStringLiteral("frmDataSheet"));
    setWindowTitle(QStringLiteral("Datentabelle"));
    setAccessibleName(QStringLiteral("Datentabelle"));
    resize(kStartSize);
    m_filter->setSourceModel(m_model);

    lblFilter = new QLabel(QStringLiteral("&Filter:"), this);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("Suchtext eingeben"));
    edtFilter->setClearButtonEnabled(true);
    edtFilter->setAccessibleName(QStringLiteral("Filter"));
    edtFilter->setAccessibleDescription(QStringLiteral("zeigt die Elemente, die die Suche des Hauptfensters findet"));
    lblFilter->setBuddy(edtFilter);

    // The keyboard's way to what a click on a heading does.
    lblSort = new QLabel(QStringLiteral("S&ortieren nach:"), this);
    lblSort->setObjectName(QStringLiteral("lblSort"));
    cobSort = new QComboBox(this);
    cobSort->setObjectName(QStringLiteral("cobSort"));
    cobSort->setAccessibleName(QStringLiteral("Sortieren nach"));
    // The entries follow SheetColumns(), so the index of an entry is also the column number that
    // SortBy() takes.
    for (const TSheetColumn& column : SheetColumns())
        cobSort->addItem(column.heading);
    lblSort->setBuddy(cobSort);
    chbDescending = new QCheckBox(QStringLiteral("a&bsteigend"), this);
    chbDescending->setObjectName(QStringLiteral("chbDescending"));

    // A plain button that opens the menu, so that it reads as a button.
    btnColumns = new QPushButton(QStringLiteral("S&palten…"), this);
    btnColumns->setObjectName(QStringLiteral("btnColumns"));
    btnColumns->setToolTip(QStringLiteral("Spalten zeigen und verbergen"));
    m_columnMenu = new QMenu(btnColumns);
    m_columnMenu->setObjectName(QStringLiteral("mnuColumns"));
    m_columnMenu->setAccessibleName(QStringLiteral("Spalten"));

    btnCopy = new QPushButton(QStringLiteral("&Kopieren"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setToolTip(QStringLiteral("Die gewählten Zeilen mit Überschriften kopieren (Strg+C)"));
    btnSaveCsv = new QPushButton(QStringLiteral("Als &CSV speichern…"), this);
    btnSaveCsv->setObjectName(QStringLiteral("btnSaveCsv"));
    btnChart = new QPushButton(QStringLiteral("&Verlauf"), this);
    btnChart->setObjectName(QStringLiteral("btnChart"));
    btnChart->setToolTip(QStringLiteral("Eine Eigenschaft über der Ordnungszahl zeigen (Strg+G)"));
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    tblElements = new QTableView(this);
    tblElements->setObjectName(QStringLiteral("tblElements"));
    tblElements->setAccessibleName(QStringLiteral("Elemente"));
    tblElements->setModel(m_filter);
    tblElements->setSortingEnabled(true);
    // Enabling the sort already sorts by whatever the header's indicator says, so the start order
    // is set after it. Column 0 ascending is also what the sort box (first entry) and the clear
    // check box show; the header is not connected yet, so another start order would have to be set
    // in both by hand.
    tblElements->sortByColumn(0, Qt::AscendingOrder);
    tblElements->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblElements->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblElements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control instead of walking from cell to cell.
    tblElements->setTabKeyNavigation(false);
    tblElements->setWordWrap(false);
    tblElements->verticalHeader()->setVisible(false);
    tblElements->verticalHeader()->setDefaultSectionSize(tblElements->fontMetrics().height() + 6);
    tblElements->horizontalHeader()->setSectionsMovable(true);
    tblElements->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    tblElements->horizontalHeader()->setHighlightSections(false);
    // Lets eventFilter() see the table's keys before the table handles them itself.
    tblElements->installEventFilter(this);
    const auto& columns = SheetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        tblElements->setColumnHidden(int(i), columns[i].hiddenAtFirst);
    tblElements->resizeColumnsToContents();
    // Only an upper bound: a column measured at 400 pixels ends at 260, one measured at 120 keeps
    // its width.
    for (int c = 0; c < m_model->columnCount(); ++c)
        tblElements->setColumnWidth(c, std::min(tblElements->columnWidth(c), 260));

    // Two rows, so that a narrow window keeps every control whole.
    auto* find = new QHBoxLayout;
    find->addWidget(lblFilter);
    find->addWidget(edtFilter, 1);
    find->addWidget(lblSort);
    find->addWidget(cobSort);
    find->addWidget(chbDescending);
    auto* act = new QHBoxLayout;
    act->addWidget(btnColumns);
    act->addWidget(btnCopy);
    act->addWidget(btnSaveCsv);
    act->addWidget(btnChart);
    act->addStretch(1);
    act->addWidget(lblCount);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(find);
    layout->addLayout(act);
    layout->addWidget(tblElements, 1);
    // Each call places its second widget directly behind its first, so the chain holds only if the
    // calls stay in this order, from the filter to the table.
    setTabOrder(edtFilter, cobSort);
    setTabOrder(cobSort, chbDescending);
    setTabOrder(chbDescending, btnColumns);
    setTabOrder(btnColumns, btnCopy);
    setTabOrder(btnCopy, btnSaveCsv);
    setTabOrder(btnSaveCsv, btnChart);
    setTabOrder(btnChart, tblElements);

    // The dialog returns an empty string when the user cancels, which btnSaveCsvClick() takes as
    // the sign to do nothing.
    m_choosePath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Als CSV speichern"), QStringLiteral("Elemente.csv"),
                                            QStringLiteral("CSV-Dateien (*.csv)"));
    };

    connect(edtFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter must have the new text first, because UpdateCount() counts the rows it lets
        // through.
        m_filter->SetSearchText(text);
        UpdateCount();
    });
    // The signals activated and, below, clicked come only from the user, not from
    // setCurrentIndex() or setChecked(), so setting the controls from the header does not start
    // another sort.
    connect(cobSort, &QComboBox::activated, this, [this](int column) {
        SortBy(column, chbDescending->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(chbDescending, &QCheckBox::clicked, this, [this](bool descending) {
        SortBy(cobSort->currentIndex(), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Sorts from a heading and from SortBy() both arrive here, which keeps the sort box and the
    // check box in step with the header.
    connect(tblElements->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                const QSignalBlocker quietSort(cobSort);
                const QSignalBlocker quietOrder(chbDescending);
                cobSort->setCurrentIndex(column);
                chbDescending->setChecked(order == Qt::DescendingOrder);
            });
    connect(m_columnMenu, &QMenu::aboutToShow, this, &TfrmDataSheet::FillColumnMenu);
    connect(btnColumns, &QPushButton::clicked, this,
            [this] { m_columnMenu->popup(btnColumns->mapToGlobal(QPoint(0, btnColumns->height()))); });
    connect(tblElements->horizontalHeader(), &QHeaderView::customContextMenuRequested, this, [this](const QPoint& at) {
        FillColumnMenu();
        m_columnMenu->popup(tblElements->horizontalHeader()->mapToGlobal(at));
    });
    connect(btnCopy, &QPushButton::clicked, this, &TfrmDataSheet::CopySelection);
    connect(btnSaveCsv, &QPushButton::clicked, this, &TfrmDataSheet::btnSaveCsvClick);
    connect(btnChart, &QPushButton::clicked, this, &TfrmDataSheet::ChartRequested);
    connect(tblElements, &QTableView::doubleClicked, this, &TfrmDataSheet::ActivateRow);
    // Must come after setModel(), which gives the view a new selection model. The signal carries
    // the whole selection, not just what changed.
    connect(tblElements->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit ElementsSelected(SelectedElements()); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this), &QShortcut::activated, this,
            &TfrmDataSheet::ChartRequested);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this), &QShortcut::activated, this, [this] {
        edtFilter->setFocus(Qt::ShortcutFocusReason);
        edtFilter->selectAll();
    });
    UpdateCount();
}

TfrmDataSheet::~TfrmDataSheet() = default;

void TfrmDataSheet::Reload()
{
    // Hidden columns are read before the reload and set again after it, so the user's choice does
    // not depend on what the reload does to the header.
    const QStringList hidden = HiddenColumnKeys();
    m_model->Reload();
    SetHiddenColumnKeys(hidden);
    UpdateCount();
}

void TfrmDataSheet::ActivateRow(const QModelIndex& index)
{
    // The index is the filter's, from a double click or from Enter in eventFilter(). A row without
    // an element sends nothing.
    if (const TChemicalElement* element = m_model->ElementOf(m_filter->mapToSource(index).row()))
        emit ElementActivated(element->Data().AtomicNumber.toInt());
}

void TfrmDataSheet::SortBy(int column, Qt::SortOrder order)
{
    // A combo box without a choice gives -1, which sortByColumn() would take as a wish for no
    // sorting at all.
    if (column < 0 || column >= m_model->columnCount())
        return;
    tblElements->sortByColumn(column, order);
}

void TfrmDataSheet::UpdateCount()
{
    const int shown = m_filter->rowCount();
    lblCount->setText(shown == 1 ? QStringLiteral("1 Element") : QStringLiteral("%1 Elemente").arg(shown));
}

void TfrmDataSheet::FillColumnMenu()
{
    // A right click on the header fills the menu twice, once directly and once through
    // aboutToShow, so the old entries must go first. The actions belong to the menu, and clear()
    // deletes them with their connections.
    m_columnMenu->clear();
    const auto& columns = SheetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        QAction* action = m_columnMenu->addAction(columns[i].heading);
        action->setCheckable(true);
        action->setChecked(!tblElements->isColumnHidden(int(i)));
        // Connected only after setChecked(), so that filling the menu changes no column. If hiding
        // the last column is refused, its entry loses the tick until the next filling reads the
        // view again.
        connect(action, &QAction::toggled, this, [this, i](bool shown) {
            // The last column shown stays, or the sheet would be empty.
            if (!shown && ShownColumns().size() <= 1)
                return;
            tblElements->setColumnHidden(int(i), !shown);
        });
    }
}

QList<int> TfrmDataSheet::ShownColumns() const
{
    QList<int> shown;
    const QHeaderView* header = tblElements->horizontalHeader();
    // Walks the positions on the screen, as headings can be dragged. With columns 0, 1 and 2,
    // column 2 dragged to the front and column 1 hidden, the result is 2, 0.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown << logical;
    }
    return shown;
}

QList<int> TfrmDataSheet::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : tblElements->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order; sorted, the rows run from top to bottom as shown.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<int> TfrmDataSheet::SelectedElements() const
{
    QList<int> numbers;
    // The numbers come in the order of the rows, not by atomic number: elements 1 and 2 selected
    // under a descending sort by atomic number give 2, 1.
    for (const int row : SelectedRows())
        if (const TChemicalElement* element = m_model->ElementOf(m_filter->mapToSource(m_filter->index(row, 0)).row()))
            numbers << element->Data().AtomicNumber.toInt();
    return numbers;
}

void TfrmDataSheet::SelectElement(int n)
{
    // Searches only the rows the filter lets through; an element that is filtered out leaves the
    // selection as it was. A changed selection is reported through ElementsSelected just like one
    // made by the user.
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        const TChemicalElement* element = m_model->ElementOf(m_filter->mapToSource(index).row());
        if (element && element->Data().AtomicNumber.toInt() == n) {
            tblElements->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            tblElements->scrollTo(index);
            return;
        }
    }
}

QStringList TfrmDataSheet::HiddenColumnKeys() const
{
    QStringList keys;
    const auto& columns = SheetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (tblElements->isColumnHidden(int(i)))
            keys << columns[i].key;
    return keys;
}

void TfrmDataSheet::SetHiddenColumnKeys(const QStringList& keys)
{
    const auto& columns = SheetColumns();
    // Sets every column either way: one whose key is not in the list is shown, and an unknown key
    // has no effect. An empty list therefore shows all columns.
    for (std::size_t i = 0; i < columns.size(); ++i)
        tblElements->setColumnHidden(int(i), keys.contains(columns[i].key));
    // If the list names every column, the first is shown again, so that the sheet is never without
    // one.
    if (ShownColumns().isEmpty())
        tblElements->setColumnHidden(0, false);
}

QString TfrmDataSheet::SelectionText() const
{
    QList<int> rows = SelectedRows();
    // With nothing selected, all rows that pass the filter are taken.
    if (rows.isEmpty())
        for (int row = 0; row < m_filter->rowCount(); ++row)
            rows << row;
    return SheetText(*m_filter, rows, ShownColumns(), u'\t');
}

QString TfrmDataSheet::CsvText() const
{
    // Takes every row that passes the filter, whatever is selected.
    QList<int> rows;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        rows << row;
    return SheetText(*m_filter, rows, ShownColumns(), u',');
}

void TfrmDataSheet::CopySelection()
{
    QApplication::clipboard()->setText(SelectionText());
}

void TfrmDataSheet::SaveCsv(const QString& path) const
{
    QString why;
    switch (writeFileSafely(path, CsvText().toUtf8(), &why)) {
    case TSafeWrite::Written:
        return;
    case TSafeWrite::NotCreated:
        // Both values go into a single arg() call, so a "%2" within the path itself stays as it
        // is; two chained calls would replace it with the reason.
        throw EFOpenError(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: %2").arg(path, why));
    case TSafeWrite::NotWritten:
        // Leaves the switch for the throw below it, so the method returns normally only when the
        // file has been written.
        break;
    }
    throw EWriteError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, why));
}

void TfrmDataSheet::btnSaveCsvClick()
{
    QString path = m_choosePath ? m_choosePath() : QString();
    if (path.isEmpty())
        return;
    // "Liste" becomes "Liste.csv", while "Liste.txt" keeps the ending the user typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // Qt does not support exceptions that pass through its signal delivery, so the error from
    // SaveCsv() ends here as a message.
    try {
        SaveCsv(path);
    } catch (const ETabulonError& error) {
        QMessageBox::warning(this, QStringLiteral("Als CSV speichern"), error.message());
    }
}

void TfrmDataSheet::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself. The key arrives here
    // only if the focused control has not used it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TfrmDataSheet::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Sent for Escape and for the window's own close button alike, since both pass through this
    // handler.
    emit Closed();
}

bool TfrmDataSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tblElements && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Taken from the view, whose own copying would put only the current cell on the clipboard.
        // Returning true keeps the key from reaching it.
        if (key->matches(QKeySequence::Copy)) {
            CopySelection();
            return true;
        }
        // Key_Return is the main key, Key_Enter the one on the number pad. Without a current row
        // the key goes on to the table.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && tblElements->currentIndex().isValid()) {
            ActivateRow(tblElements->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
