// The main window's way out of the window: the data sheet, the trend chart,
// printing and saving the table as a picture.
#include "gui/app/MainWindow.h"

#include "core/data/Errors.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/TabulonSettings.h"
#include "core/table/PeriodicTable.h"
#include "core/table/PictureFile.h"
#include "core/table/TablePicture.h"
#include "gui/app/ImageButton.h"
#include "gui/app/OutputIcons.h"
#include "gui/app/PaintBox.h"
#include "gui/app/PrintModule.h"
#include "gui/app/TablePrinting.h"
#include "gui/views/DataSheet.h"
#include "gui/views/TrendChartWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include <cstdio>
#include <memory>

namespace {
// Builds three toolbar buttons and the shortcuts for output, and carries out what they start. The
// data sheet and the chart are created on first use, keep a plain pointer to the table model and
// report back through signals. Selections in either window end in HighlightSheetElements, which
// marks the elements in the main table, and closing either one leads to KeepWindowSettings.
// Printing and picture saving run from dialog to output in one call and turn an ETabulonError into
// a message box. Without a table, none of these actions opens anything.
constexpr int kButtonSize = 21;
constexpr int kIconSize = 17;
constexpr int kButtonsTop = 3;
// Right of the settings' gear, which ends at 432.
constexpr int kFirstButtonLeft = 438;
constexpr int kButtonGap = 3;
constexpr int kDefaultPngWidth = 2000;

// Also compared with the filter the file dialog returns, to choose the extension for a name typed
// without one.
const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString kSvgFilter = QStringLiteral("SVG-Grafik (*.svg)");
const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)");

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& keys,
                        void (*paint)(QPainter&, const QRectF&), int index)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    // Drawn for the toolbar's pixel ratio at the time the button is made.
    button->setIcon(drawnIcon(paint, kIconSize, parent->devicePixelRatioF()));
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setAccessibleName(text);
    button->setToolTip(text + QStringLiteral(" (") + keys + u')');
    // With a pitch of 21 + 3 = 24 pixels, indexes 0, 1 and 2 start at 438, 462 and 486.
    button->setGeometry(kFirstButtonLeft + index * (kButtonSize + kButtonGap), kButtonsTop, kButtonSize, kButtonSize);
    return button;
}
}

// Has to follow SetUpKeyboard: setTabOrder puts a widget directly behind another, so the buttons
// land between the gear and the link only if those two are already chained.
void TfrmMain::CreateOutputControls()
{
    btnDataSheet = makeButton(pnlToolbar, "btnDataSheet", QStringLiteral("Datentabelle"), QStringLiteral("Strg+T"),
                              paintDataSheetIcon, 0);
    btnPrint = makeButton(pnlToolbar, "btnPrint", QStringLiteral("Drucken"), QStringLiteral("Strg+P"), paintPrintIcon,
                          1);
    btnSavePicture = makeButton(pnlToolbar, "btnSavePicture", QStringLiteral("Bild speichern…"),
                                QStringLiteral("Strg+S"), paintSavePictureIcon, 2);
    // After the gear and before the toolbar link.
    setTabOrder(imgSettings, btnDataSheet);
    setTabOrder(btnDataSheet, btnPrint);
    setTabOrder(btnPrint, btnSavePicture);
    connect(btnDataSheet, &QToolButton::clicked, this, &TfrmMain::OpenDataSheet);
    connect(btnPrint, &QToolButton::clicked, this, &TfrmMain::PrintTableDialog);
    connect(btnSavePicture, &QToolButton::clicked, this, &TfrmMain::SavePictureDialog);
    const std::pair<QKeySequence, void (TfrmMain::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_T), &TfrmMain::OpenDataSheet},
        {QKeySequence(Qt::CTRL | Qt::Key_G), &TfrmMain::OpenTrendChart},
        {QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmMain::PrintTableDialog},
        {QKeySequence(Qt::CTRL | Qt::Key_S), &TfrmMain::SavePictureDialog},
    };
    for (const auto& [key, action] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);
}

// Creates the sheet once, as a child of this window, and restores its size and hidden columns from
// the settings. Later calls only bring it forward again.
void TfrmMain::OpenDataSheet()
{
    if (!Table)
        return;
    if (!m_dataSheet) {
        m_dataSheet = new TfrmDataSheet(Table.get(), this);
        // Both sides must be positive; if either is 0, the sheet keeps its own default size.
        if (Settings->DataSheetWidth > 0 && Settings->DataSheetHeight > 0)
            m_dataSheet->resize(Settings->DataSheetWidth, Settings->DataSheetHeight);
        // Reverses the comma join in KeepWindowSettings, so a column key must not contain a comma.
        // Skipping empty parts makes an empty setting an empty list instead of a list with one
        // empty key.
        m_dataSheet->SetHiddenColumnKeys(Settings->DataSheetHiddenColumns.split(u',', Qt::SkipEmptyParts));
        connect(m_dataSheet, &TfrmDataSheet::ElementsSelected, this, &TfrmMain::HighlightSheetElements);
        connect(m_dataSheet, &TfrmDataSheet::ElementActivated, this, &TfrmMain::OpenElementLink);
        connect(m_dataSheet, &TfrmDataSheet::ChartRequested, this, &TfrmMain::OpenTrendChart);
        connect(m_dataSheet, &TfrmDataSheet::Closed, this, [this] {
            // The marks go with the sheet, while the sheet object and its selection live on for
            // the next opening.
            HighlightSheetElements({});
            KeepWindowSettings();
        });
    }
    m_dataSheet->show();
    m_dataSheet->raise();
    m_dataSheet->activateWindow();
    // Closing removed the marks, so they are set again from the selection the sheet still has.
    HighlightSheetElements(m_dataSheet->SelectedElements());
}

void TfrmMain::OpenTrendChart()
{
    if (!Table)
        return;
    if (!m_trendChart) {
        m_trendChart = new TfrmTrendChart(Table.get(), this);
        if (Settings->TrendChartWidth > 0 && Settings->TrendChartHeight > 0)
            m_trendChart->resize(Settings->TrendChartWidth, Settings->TrendChartHeight);
        // A key that names no property leaves the chart on its own default.
        if (const auto property = propertyFromKey(Settings->TrendChartProperty))
            m_trendChart->SetProperty(*property);
        connect(m_trendChart, &TfrmTrendChart::ElementChosen, this, [this](int n) {
            // The table is marked even when no sheet is open; a sheet that is hidden or not yet
            // created is left alone.
            HighlightSheetElements({n});
            if (m_dataSheet && m_dataSheet->isVisible())
                m_dataSheet->SelectElement(n);
        });
        connect(m_trendChart, &TfrmTrendChart::Closed, this, &TfrmMain::KeepWindowSettings);
    }
    // The chart starts on the property the table is coloured by.
    if (const auto property = colorByProperty(Table->Coloring().By))
        m_trendChart->SetProperty(*property);
    m_trendChart->show();
    m_trendChart->raise();
    m_trendChart->activateWindow();
}

// Applies only the difference between the old and new marks. With old {1, 6}, new {6, 8} and the
// pointer on 1, element 8 is switched on, 6 is untouched and 1 stays lit because the pointer still
// holds it. An empty list removes the sheet's marks, apart from the hovered element.
void TfrmMain::HighlightSheetElements(const QList<int>& numbers)
{
    if (!Table)
        return;
    for (const int n : m_sheetHighlights)
        if (!numbers.contains(n) && n != HoveredElement)
            Table->SetHighlighted(n, false);
    for (const int n : numbers)
        if (!m_sheetHighlights.contains(n))
            Table->SetHighlighted(n, true);
    // Stored only after both loops, since they compare against the previous list.
    m_sheetHighlights = numbers;
    pbTable->update();
}

// A window that was never opened leaves its stored values untouched. The values go into Settings
// even when nothing is kept on disk, so they hold for the rest of this run.
void TfrmMain::KeepWindowSettings()
{
    if (m_dataSheet) {
        Settings->DataSheetWidth = m_dataSheet->width();
        Settings->DataSheetHeight = m_dataSheet->height();
        Settings->DataSheetHiddenColumns = m_dataSheet->HiddenColumnKeys().join(u',');
    }
    if (m_trendChart) {
        Settings->TrendChartWidth = m_trendChart->width();
        Settings->TrendChartHeight = m_trendChart->height();
        Settings->TrendChartProperty = QLatin1String(propertyInfo(m_trendChart->Property()).key);
    }
    if (!Settings->Persist)
        return;
    // A failed save is reported on stderr only; closing the window goes on and Settings keeps the
    // new values.
    QString error;
    if (!TSettingsStore().Save(*Settings, &error))
        std::fprintf(stderr, "Tabulon: %s\n", qUtf8Printable(error));
}

void TfrmMain::PrintTableDialog()
{
    if (!Table)
        return;
    try {
        const TPrinterFunctions& printers = PrinterFunctions();
        // The unique_ptr frees the device on each way out, including a cancelled dialog and an
        // exception.
        const std::unique_ptr<QPagedPaintDevice> printer(printers.create());
        // Done before the dialog, which therefore opens on the prepared device.
        PreparePrinter(*printer);
        if (!printers.execDialog(*printer, this, QStringLiteral("Periodensystem drucken")))
            return;
        PrintTable(*Table, *printer);
    } catch (const ETabulonError& error) {
        QMessageBox::warning(this, QStringLiteral("Drucken"), error.message());
    }
}

// The extension is checked before the table, so an unknown one throws even when no table is
// loaded. With a valid extension but no table, it returns without writing a file.
void TfrmMain::SaveTablePicture(const QString& path, int pngWidth)
{
    const auto format = PictureFormatOf(path);
    if (!format)
        throw EWriteError(QStringLiteral("Das Bild wird als PNG, SVG oder PDF gespeichert; „%1“ ist keins davon.")
                              .arg(QFileInfo(path).fileName()));
    if (!Table)
        return;
    const TPerodicTable& table = *Table;
    WritePicture(path, *format, TablePictureSize(table), pngWidth, QStringLiteral("Periodensystem"),
                 [&table](QPainter& painter) { PaintTablePicture(table, painter); });
}

void TfrmMain::SavePictureDialog()
{
    if (!Table)
        return;
    // Passed to the dialog as the preselected filter and overwritten with the one the user chose.
    QString filter = kPngFilter;
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Bild speichern"), QStringLiteral("Periodensystem.png"),
        kPngFilter + QStringLiteral(";;") + kSvgFilter + QStringLiteral(";;") + kPdfFilter, &filter);
    if (path.isEmpty())
        return;
    // "Tabelle" saved under the SVG filter becomes "Tabelle.svg". A name like "Tabelle.v2" already
    // has a suffix, so it stays as it is and SaveTablePicture rejects it below. A filter that is
    // neither SVG nor PDF gives PNG.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == kSvgFilter ? QStringLiteral(".svg")
            : filter == kPdfFilter   ? QStringLiteral(".pdf")
                                     : QStringLiteral(".png");
    int width = kDefaultPngWidth;
    // Only a PNG needs a width. For the other formats, and for an unknown extension, whose empty
    // optional compares unequal, the default is passed on without a question.
    if (PictureFormatOf(path) == TPictureFormat::Png) {
        bool ok = false;
        width = QInputDialog::getInt(this, QStringLiteral("Bild speichern"),
                                     QStringLiteral("Breite des Bildes in Pixeln (1 bis %1):").arg(kMaxPngWidth),
                                     kDefaultPngWidth, 1, kMaxPngWidth, 100, &ok);
        // Cancelling the width question abandons the whole save, although a path was already
        // chosen.
        if (!ok)
            return;
    }
    try {
        SaveTablePicture(path, width);
    } catch (const ETabulonError& error) {
        QMessageBox::warning(this, QStringLiteral("Bild speichern"), error.message());
    }
}
