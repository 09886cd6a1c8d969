/*
 * Drives the data sheet, the trend chart, printing and picture export through the main window and
 * checks what comes out: clipboard text, CSV, settings file, PDF and images. A selection travels
 * from the chart to the sheet and from there to the highlight in the table, so several tests check
 * the last link of that chain. Most tests first make the window active, because shortcuts and
 * focus depend on it. Text in PDFs is read back with an external tool, and those checks are left
 * out where it isn't installed.
 */
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/ElementSheet.h"
#include "core/table/PeriodicTable.h"
#include "core/table/TrendChart.h"
#include "gui/app/TablePrinting.h"
#include "gui/views/DataSheet.h"
#include "gui/views/TrendChartWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class DataSheetWindow : public MainWindowFixture {
protected:
    // Opens the sheet by its shortcut, Ctrl+T. A function that returns a value can't use the fatal
    // ASSERT macros, so it only records a failure and the callers assert the pointer before they
    // use it.
    TfrmDataSheet* open()
    {
        activate();
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        TfrmDataSheet* sheet = window->dataSheet();
        EXPECT_NE(sheet, nullptr);
        EXPECT_TRUE(sheet && sheet->isVisible());
        return sheet;
    }
    QTableView* view(TfrmDataSheet* sheet) const { return sheet->findChild<QTableView*>("tblElements"); }
    // Returns the line with the given index, counted from 0. Past the last line value() gives an
    // empty string, so a short text fails the comparison instead of crashing the test.
    QString firstLine(const QString& text, int line) const { return text.split(u'\n').value(line); }
};

// @return the text pdftotext finds in the file, or an empty text without it.
QString pdfText(const QString& path)
{
    QProcess process;
    // The final "-" sends the text to standard output instead of a file, and "-layout" keeps the
    // arrangement of the page.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Also covers a program that couldn't be started, since waiting then fails. The caller sees an
    // empty text in each of these cases.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(DataSheetWindow, SortedByDensityTheFirstRowIsCopiedWithItsHeadings)
{
    TfrmDataSheet* sheet = open();
    ASSERT_TRUE(sheet);
    auto* sort = sheet->findChild<QComboBox*>("cobSort");
    ASSERT_TRUE(sort);
    sort->setCurrentIndex(SheetColumnIndex(u"Density"));
    // Setting the index in code doesn't emit activated(), which Qt keeps for a choice by the user,
    // so the test emits it itself.
    emit sort->activated(sort->currentIndex());
    QTableView* table = view(sheet);
    table->setFocus();
    // Works by keyboard alone: Ctrl+Home goes to the first cell, Space selects there and Ctrl+C
    // copies the selection.
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_Space);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(firstLine(copied, 0).startsWith(QStringLiteral("Ordnungszahl\tSymbol\tName\t"))) << qPrintable(copied);
    EXPECT_TRUE(firstLine(copied, 0).contains(QStringLiteral("\tDichte (g/cm³)\t")));
    EXPECT_TRUE(firstLine(copied, 1).startsWith(QStringLiteral("1\tH\tWasserstoff\t"))) << "the lightest first";
    // One break ends the headings and one the single row, so nothing but the selected row was
    // copied.
    EXPECT_EQ(copied.count(u'\n'), 2);
    EXPECT_EQ(sheet->SelectedElements(), QList<int>{1});
    EXPECT_TRUE(highlighted(1)) << "the row's element is highlighted in the table";
}

TEST_F(DataSheetWindow, SelectionHighlightsDoubleClickOpensTheArticleEscapeCloses)
{
    TfrmDataSheet* sheet = open();
    ASSERT_TRUE(sheet);
    sheet->findChild<QLineEdit*>("edtFilter")->setText(QStringLiteral("eisen"));
    QTableView* table = view(sheet);
    // The filter ignores case: "eisen" finds "Eisen" and nothing else. Row 0 is therefore iron in
    // the next step.
    ASSERT_EQ(table->model()->rowCount(), 1);
    table->selectRow(0);
    EXPECT_TRUE(highlighted(26));
    EXPECT_FALSE(highlighted(1));
    // The filter has to go before oxygen is selected, because its row isn't among those shown for
    // "eisen".
    sheet->findChild<QLineEdit*>("edtFilter")->clear();
    sheet->SelectElement(8);
    EXPECT_TRUE(highlighted(8));
    EXPECT_FALSE(highlighted(26)) << "the highlight follows the selection";

    // The current index is the one SelectElement left behind. visualRect gives viewport
    // coordinates, which is why the mouse events go to the viewport and not to the table itself.
    const QRect cell = table->visualRect(table->currentIndex());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_TRUE(shell.opened[0].path().endsWith(QStringLiteral("/Sauerstoff")))
        << qPrintable(shell.opened[0].toString());

    // Opening the article may have left another window active, so the sheet is made active again
    // before it gets the key.
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    QTest::keyClick(table, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_FALSE(highlighted(8)) << "a closed sheet highlights nothing";
}

TEST_F(DataSheetWindow, CsvIsUtf8WithAHeaderRowOfTheColumnsShown)
{
    TfrmDataSheet* sheet = open();
    ASSERT_TRUE(sheet);
    // Everything but the name and the density is hidden, which keeps the expected file down to two
    // columns.
    QStringList hidden;
    for (const TSheetColumn& column : SheetColumns())
        if (column.key != u"Name" && column.key != u"Density")
            hidden << column.key;
    sheet->SetHiddenColumnKeys(hidden);
    sheet->findChild<QLineEdit*>("edtFilter")->setText(QStringLiteral("\"Eisen\""));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Elemente"));
    // Stands in for the file dialog, which would block the test. The name has no suffix, and the
    // sheet adds ".csv" to it. The path is captured by reference and must live until the button
    // has been clicked.
    sheet->SetCsvPathChooser([&path] { return path; });
    sheet->btnSaveCsvClick();
    QFile file(path + QStringLiteral(".csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The decimal comma in 7,874 is also the separator of the file, so that value has to be quoted
    // while the others stay bare. Rows end with a carriage return and a line feed, the last one
    // included.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("Name,Dichte (g/cm³)\r\nEisen,\"7,874\"\r\n"));
}

TEST_F(DataSheetWindow, SizesColumnsAndTheChartsPropertyAreKeptWithKeptSettings)
{
    // The file is written only for kept settings, so this must be set before the windows close.
    window->settings().Persist = true;
    TfrmDataSheet* sheet = open();
    ASSERT_TRUE(sheet);
    sheet->resize(700, 400);
    sheet->SetHiddenColumnKeys({QStringLiteral("Block"), QStringLiteral("Density")});
    window->OpenTrendChart();
    TfrmTrendChart* chart = window->trendChart();
    ASSERT_TRUE(chart);
    chart->SetProperty(TElementProperty::BoilingPoint);
    chart->resize(700, 450);
    // Closing is what hands the size and the property over to the settings, so the file can be
    // read while the main window still exists.
    chart->close();
    sheet->close();

    TTabulonSettings kept;
    ASSERT_EQ(TSettingsStore().Load(kept).result, TSettingsStore::LoadResult::Loaded);
    EXPECT_EQ(kept.DataSheetWidth, 700);
    EXPECT_EQ(kept.DataSheetHeight, 400);
    EXPECT_EQ(kept.DataSheetHiddenColumns, QStringLiteral("Block,Density"));
    EXPECT_EQ(kept.TrendChartProperty, QStringLiteral("BoilingPoint"));
    EXPECT_EQ(kept.TrendChartWidth, 700);

    // A sheet still open when the program ends keeps its size too.
    sheet->show();
    sheet->resize(720, 410);
    // The sheet is not closed here, so the main window's end has to save its size. The pointer to
    // the sheet isn't used after this.
    window.reset();
    ASSERT_EQ(TSettingsStore().Load(kept).result, TSettingsStore::LoadResult::Loaded);
    EXPECT_EQ(kept.DataSheetWidth, 720);
    // This fixture has no teardown that removes the file. The window is gone by now, so nothing
    // writes it again.
    QFile::remove(TSettingsStore::DefaultPath());
}

TEST_F(DataSheetWindow, AChosenPointOfTheChartSelectsItsElement)
{
    activate();
    // Chosen before the chart is first opened, because the chart takes its starting property from
    // the colouring.
    control<QComboBox>("cobColorBy")->setCurrentIndex(int(TColorBy::Density));
    TfrmDataSheet* sheet = open();
    ASSERT_TRUE(sheet);
    QTest::keyClick(view(sheet), Qt::Key_G, Qt::ControlModifier);
    TfrmTrendChart* chart = window->trendChart();
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(chart->Property(), TElementProperty::Density) << "the chart starts on the colouring's property";
    EXPECT_TRUE(chart->Chart().Logarithmic());
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    chart->SetProperty(TElementProperty::Density);
    QWidget* plot = chart->findChild<QWidget*>("pbChart");
    ASSERT_TRUE(plot);
    // The points are laid out for the chart's width. Only when that equals the widget's width do
    // they serve as mouse positions.
    ASSERT_EQ(chart->Chart().Width(), plot->width());
    const auto iron = chart->Chart().PointOf(26);
    ASSERT_TRUE(iron);
    QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(iron->x, iron->y));
    // The click reaches the table by way of the sheet: the chart selects iron's row, and the
    // selected row highlights the cell.
    EXPECT_EQ(sheet->SelectedElements(), QList<int>{26});
    EXPECT_TRUE(highlighted(26));
    // The keyboard walks the points and names them.
    plot->setFocus();
    QTest::keyClick(plot, Qt::Key_Right);
    // Right goes on to the next element with a point, from iron (26) to cobalt (27). The
    // description must change with it, or a screen reader would still name the old point.
    EXPECT_EQ(chart->Chart().Chosen(), 27);
    EXPECT_EQ(plot->accessibleDescription(), chart->Chart().PointText(27));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(plot);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Verlauf"));
    chart->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chart));
    QTest::keyClick(plot, Qt::Key_Escape);
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(DataSheetWindow, PrintingGivesALandscapeA4PageWithTheTableAsTextAndTheSourceBelow)
{
    // The checks below rest on the text in the PDF, so without the tool the whole test is skipped
    // and doesn't fail.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    activate();
    control<QComboBox>("cobColorBy")->setCurrentIndex(int(TColorBy::Density));
    control<QLineEdit>("edtSearch")->setFocus();
    // Neither "Eisen" nor "Kupfer" contains the word, so the search finds them by other data than
    // the name.
    QTest::keyClicks(control<QLineEdit>("edtSearch"), QStringLiteral("metall"));
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    PreparePrinter(printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("Tabelle.pdf")));
    // PreparePrinter sets the paper and the orientation, and choosing PDF output afterwards must
    // leave them as they are.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    PrintTable(*window->table(), printer);
    const QString text = pdfText(printer.outputFileName());
    EXPECT_TRUE(text.contains(QStringLiteral("Eisen"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Kupfer")));
    EXPECT_FALSE(text.contains(QStringLiteral("Helium"))) << "the search leaves helium out, as on the screen";
    EXPECT_TRUE(text.contains(QStringLiteral("Stand des Periodensystems von 2009")));
    EXPECT_TRUE(text.contains(QStringLiteral("Quelle:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Färbung: Dichte")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dichte in g/cm³"))) << "the key shows the colouring's scale";

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {printer.outputFileName()});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(details.contains(QStringLiteral("(A4)"))) << qPrintable(details);
    // In points of 1/72 inch: 297 mm / 25.4 * 72 is about 842 and 210 mm gives about 595. The
    // width comes first.
    EXPECT_TRUE(details.contains(QStringLiteral("842 x 595"))) << "landscape: wider than high";
    EXPECT_TRUE(details.contains(QStringLiteral("Pages:           1")));

    // The A3 of the print dialog: the same page, larger.
    printer.setPageSize(QPageSize(QPageSize::A3));
    PrintTable(*window->table(), printer);
    EXPECT_TRUE(pdfText(printer.outputFileName()).contains(QStringLiteral("Eisen")));
}

TEST_F(DataSheetWindow, SavedPicturesHoldTheNamesAsTextAndPngsTheirWidth)
{
    activate();
    QTemporaryDir dir;
    // The suffix of the name decides the format. The number is the width in pixels of a PNG; the
    // SVG and the PDF are passed 0.
    window->SaveTablePicture(dir.filePath(QStringLiteral("t.png")), 4000);
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("t.png"))).width(), 4000);
    window->SaveTablePicture(dir.filePath(QStringLiteral("t.svg")), 0);
    QFile svg(dir.filePath(QStringLiteral("t.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The angle brackets show that the name is the content of a text element and was not turned
    // into outlines.
    EXPECT_TRUE(svg.readAll().contains(">Eisen<"));
    window->SaveTablePicture(dir.filePath(QStringLiteral("t.pdf")), 0);
    // Only this check needs the tool, so the rest of the test runs without it too.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        EXPECT_TRUE(pdfText(dir.filePath(QStringLiteral("t.pdf"))).contains(QStringLiteral("Wasserstoff")));
    }
    EXPECT_THROW(window->SaveTablePicture(dir.filePath(QStringLiteral("t.gif")), 100), ETabulonError);
    // The folder doesn't exist: saving must report that by an exception and not fail silently.
    EXPECT_THROW(window->SaveTablePicture(dir.filePath(QStringLiteral("fehlt/t.png")), 100), ETabulonError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("t.gif"))));
}

}  // namespace

namespace {

TEST_F(DataSheetWindow, TheToolbarsNewButtonsNeverOverlapTheLinkAndGoWhereTheyWouldBeCut)
{
    activate();
    // As the window narrows, the data source label goes first and the picture button next, while
    // the data sheet button stays at all three widths.
    const struct {
        int width;
        bool pictureButton, dataSource;
    } cases[] = {{934, true, true}, {700, true, false}, {500, false, false}};
    for (const auto& c : cases) {
        window->resize(c.width, 570);
        QApplication::processEvents();
        EXPECT_TRUE(control<QWidget>("btnDataSheet")->isVisible()) << c.width;
        EXPECT_EQ(control<QWidget>("btnSavePicture")->isVisible(), c.pictureButton) << c.width;
        EXPECT_EQ(control<QWidget>("lblDataSource")->isVisible(), c.dataSource) << c.width;
        // The union is the smallest rectangle around both buttons, so it also covers whatever
        // stands between them.
        const QRect buttons = control<QWidget>("btnDataSheet")->geometry() | control<QWidget>("btnPrint")->geometry();
        for (const char* label : {"lblDataSource", "lblWikipediaLink"}) {
            // A hidden label keeps a geometry that may lie under the buttons, which doesn't matter
            // as long as nobody sees it.
            if (control<QWidget>(label)->isVisible()) {
                EXPECT_FALSE(control<QWidget>(label)->geometry().intersects(buttons)) << label << c.width;
            }
        }
    }
}

}  // namespace
