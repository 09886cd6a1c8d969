#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class TElementSheetFilter;
class TElementSheetModel;
class TPerodicTable;

// The data sheet: every element of the table in a row, with its fields and
// properties in columns that sort, filter by the search box's rules, can be
// hidden and copied to a spreadsheet or saved as CSV. It reads the table and
// owns nothing of it; the main window acts on what it reports.
class TfrmDataSheet final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDataSheet(const TPerodicTable* table, QWidget* parent = nullptr);
    ~TfrmDataSheet() override;

    // The element data changed: every row is read anew.
    void Reload();
    // Selects element n's row alone and shows it; nothing when the filter hides it.
    void SelectElement(int n);
    // @return the atomic numbers of the selected rows, in the sheet's order.
    QList<int> SelectedElements() const;

    // The keys (TSheetColumn::key) of the columns hidden now; unknown keys are skipped.
    QStringList HiddenColumnKeys() const;
    void SetHiddenColumnKeys(const QStringList& keys);

    // @return the selection (or every row shown, when nothing is selected)
    // as tab-separated text with the headings of the columns shown.
    QString SelectionText() const;
    // @return every row shown as CSV with a header row.
    QString CsvText() const;
    // Copies SelectionText() to the clipboard.
    void CopySelection();
    // Sorts the rows by the column, as a click on its heading does.
    void SortBy(int column, Qt::SortOrder order);
    // Writes CsvText() as UTF-8 to the file; the file is replaced only once
    // it is written completely.
    // @throws EFOpenError or EWriteError, with the reason.
    void SaveCsv(const QString& path) const;
    // Asks for a file and saves the CSV there; a failure is reported in a message box.
    void btnSaveCsvClick();
    // Where "Als CSV speichern…" asks for the file: by default a file dialog;
    // an empty answer cancels.
    void SetCsvPathChooser(std::function<QString()> chooser) { m_choosePath = std::move(chooser); }

signals:
    // The selected rows changed; the atomic numbers of the rows now selected.
    void ElementsSelected(const QList<int>& numbers);
    // A row was double-clicked or Enter pressed on it.
    void ElementActivated(int n);
    // "Verlauf" or Ctrl+G.
    void ChartRequested();
    // The window closed.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window, wherever in it the keyboard is.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ActivateRow(const QModelIndex& index);
    void UpdateCount();
    void FillColumnMenu();
    QList<int> ShownColumns() const;
    QList<int> SelectedRows() const;

    TElementSheetModel* m_model;
    TElementSheetFilter* m_filter;
    QLabel* lblFilter;
    QLineEdit* edtFilter;
    QLabel* lblSort;
    QComboBox* cobSort;
    QCheckBox* chbDescending;
    QPushButton* btnColumns;
    QMenu* m_columnMenu;
    QPushButton* btnCopy;
    QPushButton* btnSaveCsv;
    QPushButton* btnChart;
    QLabel* lblCount;
    QTableView* tblElements;
    std::function<QString()> m_choosePath;
};
