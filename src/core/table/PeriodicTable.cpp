/*
 * Loads the chemical elements from built-in data, a data file, a stream or saved article pages,
 * then places, hit-tests and paints their cells. Each loading path ends with elements in atomic
 * order, so element n sits in slot n - 1, and each of them owns a painter that points at the
 * table's shared canvas and cell style. The built-in and stream paths also colour the painters and
 * clear the record of what was painted, because that record decides which cells a later paint may
 * skip. Cell rectangles are computed from the current size on demand, so SetSize must come before
 * drawing or hit tests give useful results.
 */
#include "core/table/PeriodicTable.h"

#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/data/WikipediaElement.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Canvas.h"
#include "core/platform/Resources.h"
#include "core/platform/SafeFile.h"
#include "core/platform/WorkArea.h"
#include "core/table/DetailsPopup.h"
#include "core/table/ElementDataPreload.h"
#include "core/table/ElementGraphics.h"
#include "core/table/SettingsTypes.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Distance between the pointer and the details popup.
constexpr int kPopupGap = 2;

// Only the standard painter carries marks. A null pointer or another kind of painter yields
// default marks, so PaintElement can compare and record marks without checking the painter first.
TCellMarks marksOf(const TCustomElementGraphics* g)
{
    const auto* standard = dynamic_cast<const TStandardElementGraphics*>(g);
    return standard ? standard->Marks() : TCellMarks{};
}
}


// The background colour and canvas are set before the body runs because loading hands both to
// every new painter. An exception from loading leaves the constructor, so the save at the end is
// reached only with a complete set of elements.
TPerodicTable::TPerodicTable(Canvas* canvas, TColor backgroundColor, std::uint8_t options,
                             const LoadProgressFactory& progress, const QString& pageFolder,
                             TDataEdition edition)
    : BackgroundColor(backgroundColor), m_canvas(canvas)
{
    // Either import bit takes precedence over loDataFile, and the edition argument is then unused:
    // imported pages count as the standard edition.
    if (options & (loDownload | loArticlePages))
        ImportArticlePages(options, pageFolder, progress);
    else
        LoadElementData(options, edition, progress);
    // With loDataFile also set, this writes back to the same path the elements were just read
    // from.
    if (options & loSaveDataFile)
        SaveElementData();
}

TPerodicTable::TPerodicTable(Canvas* canvas, TColor backgroundColor, QIODevice& stream)
    : BackgroundColor(backgroundColor), m_canvas(canvas)
{
    // A null pointer converts to the sink pointer more directly than to a std::function, so this
    // picks the private overload that takes a sink.
    LoadElementData(stream, nullptr);
}

// Defined here because the header only forward-declares TChemicalElement, and destroying the
// unique_ptr elements needs the complete type.
TPerodicTable::~TPerodicTable() = default;

void TPerodicTable::LoadElementData(std::uint8_t options, TDataEdition edition, const LoadProgressFactory& progress)
{
    // The file is read whole into memory first, then parsed as an outside stream with full checks.
    // The edition argument has no effect on this path.
    if (options & loDataFile) {
        const QString path = pathBesideExecutable(kElementDataFileName);
        QBuffer file;
        file.setData(ReadElementDataFile(path));
        file.open(QIODevice::ReadOnly);
        LoadElementData(file, progress);
        return;
    }
    std::unique_ptr<LoadProgressSink> sink = progress ? progress() : nullptr;
    m_elements.clear();
    ForgetPainted();
    m_elements = ReadBuiltIn(edition, sink.get());
    m_edition = edition;
    ApplyColoring();
}

std::vector<std::unique_ptr<TChemicalElement>> TPerodicTable::ReadBuiltIn(TDataEdition edition,
                                                                         LoadProgressSink* progress) const
{
    const QString name = ElementDataResource(edition);
    const auto bytes = findResource(kResourceTypeRcData, name);
    if (!bytes)
        throw EFOpenError(QStringLiteral("Die eingebauten Elementdaten (Ressource \"%1\") fehlen.").arg(name));
    // Records already parsed from exactly these bytes are copied, which spares a second parse.
    // Without them the same bytes are read below, in the unchecked mode kept for built-in data.
    if (const TElementDataPreload::Records* records = TElementDataPreload::Find(*bytes))
        return CopyElements(*records, progress, edition);
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadElements(buffer, progress, edition, false);
}

// The records must number at least kElementCount, since they are indexed without a check. Each
// copy gets a painter of its own, tied to this table's canvas and style.
std::vector<std::unique_ptr<TChemicalElement>> TPerodicTable::CopyElements(
    const std::vector<std::unique_ptr<TChemicalElement>>& records, LoadProgressSink* progress,
    TDataEdition edition) const
{
    std::vector<std::unique_ptr<TChemicalElement>> elements;
    elements.reserve(records.size());
    if (progress)
        progress->start(kElementCount);
    for (int n = 1; n <= kElementCount; ++n) {
        if (progress)
            progress->step(ArticleTitle(n, edition), n);
        auto element = std::make_unique<TChemicalElement>(
            nullptr, std::make_unique<TStandardElementGraphics>(m_canvas, BackgroundColor, &m_cellStyle));
        element->Assign(records[std::size_t(n - 1)].get());
        elements.push_back(std::move(element));
    }
    return elements;
}

void TPerodicTable::ReloadElementData(TDataEdition edition, const LoadProgressFactory& progress)
{
    std::unique_ptr<LoadProgressSink> sink = progress ? progress() : nullptr;
    // Everything is read into a local list first, so an exception here leaves the current elements
    // and edition untouched.
    const auto loaded = ReadBuiltIn(edition, sink.get());
    // Assign keeps each element's painter, so the search and highlight flags
    // of the cells survive the change of data.
    m_elements.resize(loaded.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        // A slot is empty only where the resize above has lengthened the list; existing elements
        // keep their painter.
        if (!m_elements[i])
            m_elements[i] = std::make_unique<TChemicalElement>(
                nullptr, std::make_unique<TStandardElementGraphics>(m_canvas, BackgroundColor, &m_cellStyle));
        m_elements[i]->Assign(loaded[i].get());
    }
    m_edition = edition;
    ApplyColoring();
    // PaintElement compares rectangle, flags, colour and marks but not an element's text. Without
    // this, a cell whose data changed but whose colour did not would keep its old content.
    ForgetPainted();
}

void TPerodicTable::LoadElementData(QIODevice& stream, const LoadProgressFactory& progress)
{
    std::unique_ptr<LoadProgressSink> sink = progress ? progress() : nullptr;
    LoadElementData(stream, sink.get());
}

void TPerodicTable::LoadElementData(QIODevice& stream, LoadProgressSink* progress)
{
    // Unlike ReloadElementData, this drops the old elements before reading, so a read that throws
    // leaves the table empty.
    m_elements.clear();
    ForgetPainted();
    m_edition = TDataEdition::Standard;
    m_elements = ReadElements(stream, progress, TDataEdition::Standard, true);
    ApplyColoring();
}

QByteArray TPerodicTable::ReadElementDataFile(const QString& path)
{
    QString why;
    const auto bytes = readRegularFile(path, kMaxElementDataFileBytes, &why);
    if (!bytes)
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, why));
    return *bytes;
}

std::vector<std::unique_ptr<TChemicalElement>> TPerodicTable::ReadElements(QIODevice& stream,
                                                                          LoadProgressSink* progress,
                                                                          TDataEdition edition, bool checked) const
{
    std::vector<std::unique_ptr<TChemicalElement>> elements;
    elements.reserve(kElementCount);
    if (progress)
        progress->start(kElementCount);
    for (int n = 1; n <= kElementCount; ++n) {
        if (progress)
            progress->step(ArticleTitle(n, edition), n);
        auto graphics = std::make_unique<TStandardElementGraphics>(m_canvas, BackgroundColor, &m_cellStyle);
        // The unchecked mode lets the element's constructor read the record and translates only a
        // premature end of data. The checked mode creates an empty element first and loads it
        // separately, so damaged fields can be reported too.
        if (!checked) {
            try {
                elements.push_back(std::make_unique<TChemicalElement>(&stream, std::move(graphics)));
            } catch (const EReadError& error) {
                throw EReadError(QStringLiteral("Die Elementdaten sind unvollständig oder beschädigt: "
                                                "Datensatz %1 von %2 fehlt. (%3)")
                                     .arg(n).arg(kElementCount).arg(error.message()));
            }
            continue;
        }
        auto element = std::make_unique<TChemicalElement>(nullptr, std::move(graphics));
        const QString record = QStringLiteral("Die Elementdaten sind unvollständig oder beschädigt: Datensatz %1 von %2, ")
                                   .arg(n).arg(kElementCount);
        // Fewer than four remaining bytes count as a missing record, not a damaged one: a stream
        // that ends right after record 50 reports that record 51 is missing.
        if (stream.size() - stream.pos() < 4)
            throw EReadError(QStringLiteral("Die Elementdaten sind unvollständig oder beschädigt: "
                                            "Datensatz %1 von %2 fehlt.")
                                 .arg(n).arg(kElementCount));
        // The rethrown exception keeps its type and gains the record number in front, so callers
        // can still tell a short stream from a damaged field.
        try {
            element->LoadFromStreamChecked(stream);
        } catch (const EReadError& error) {
            throw EReadError(record + error.message());
        } catch (const EFormatError& error) {
            throw EFormatError(record + error.message());
        }
        elements.push_back(std::move(element));
    }
    // Records that parse but hold nothing are accepted one by one; only a stream in which all of
    // them are empty is refused.
    if (checked && std::all_of(elements.begin(), elements.end(), [](const auto& e) { return e->Data().IsEmpty(); }))
        throw EFormatError(QStringLiteral("Die Elementdaten sind beschädigt: Alle %1 Datensätze sind leer.").arg(kElementCount));
    return elements;
}

// The first page that fails ends the import. This runs only from the constructor, so the elements
// imported up to then are discarded with the unfinished table.
void TPerodicTable::ImportArticlePages(std::uint8_t options, const QString& pageFolder,
                                       const LoadProgressFactory& progress)
{
    std::unique_ptr<LoadProgressSink> sink = progress ? progress() : nullptr;
    m_elements.clear();
    ForgetPainted();
    m_elements.reserve(kElementCount);
    if (sink)
        sink->start(kElementCount);
    for (int n = 1; n <= kElementCount; ++n) {
        const QString title = ArticleTitle(n, TDataEdition::Standard);
        if (sink)
            sink->step(title, n);
        const TWikipediaElement page(title, options & loDownload, options & loImportSwitch, pageFolder);
        auto element = std::make_unique<TChemicalElement>(
            nullptr, std::make_unique<TStandardElementGraphics>(m_canvas, BackgroundColor, &m_cellStyle));
        element->Assign(&page);
        // A page without an infobox would become an element of empty fields.
        if (element->Data().IsEmpty())
            throw EFormatError(QStringLiteral("Die Seite \"%1\" enthält keinen Infokasten mit Elementdaten.")
                                   .arg(TWikipediaElement::PagePath(title, pageFolder)));
        m_elements.push_back(std::move(element));
    }
}

void TPerodicTable::SaveElementData() const
{
    SaveElementData(pathBesideExecutable(kElementDataFileName));
}

void TPerodicTable::SaveElementData(const QString& path) const
{
    // All elements are serialised into memory before the file is touched, so an error while doing
    // so leaves an existing file as it was.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    for (const auto& element : m_elements)
        element->SaveToStream(buffer);
    QString why;
    switch (writeFileSafely(path, buffer.data(), &why)) {
    case TSafeWrite::Written:
        return;
    case TSafeWrite::NotCreated:
        throw EFOpenError(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(path, why));
    case TSafeWrite::NotWritten:
        break;
    }
    throw EWriteError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, why));
}

TChemicalElement* TPerodicTable::GetElement(int n) const
{
    // The limit is Count(), not 118, so the lookup also returns nullptr while the table is empty.
    if (n < 1 || n > Count())
        return nullptr;
    return m_elements[std::size_t(n - 1)].get();
}

// Nothing is repainted here. Cells whose rectangle changes are noticed by PaintElement, which
// compares it with the recorded one.
void TPerodicTable::SetSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

// Rows are centred on multiples of the cell height, so the upper half of row 0 lies above the
// area. With cells of 50 by 60, column 2 and row 3 give left 100, top 150, right 150 and bottom
// 210; a series element there moves down 20, to 170 and 230.
TRect TPerodicTable::GetCellRect(int column, int row, int n) const
{
    // The cell sizes are single precision on purpose: every rectangle of the
    // layout is rounded from these exact values.
    const float cw = float(double(m_width) / kGridColumns);
    const float ch = float(double(m_height) / kGridRows);
    TRect r;
    r.Left = roundHalfEven(double(column) * double(cw));
    r.Top = roundHalfEven((double(row) - 0.5) * double(ch));
    if (isSeriesElement(n))
        r.Top += roundHalfEven(double(ch) / 3.0);
    // Right and bottom start from the already rounded left and top, so neighbours can lie a pixel
    // apart. With a width of 50.4, column 1 spans 50 to 100 while column 2 starts at 101.
    r.Right = roundHalfEven(double(r.Left) + double(cw));
    r.Bottom = roundHalfEven(double(r.Top) + double(ch));
    return r;
}

TRect TPerodicTable::GetElementRect(int n) const
{
    // Checked against the fixed element count, not Count(), so cell positions are available even
    // when no elements are loaded.
    if (n < 1 || n > kElementCount)
        return {};
    const CellPosition& p = CellPositions[std::size_t(n)];
    return GetCellRect(ShownColumn(p.Column), p.Row, n);
}

// Reverses GetCellRect: the point is divided into a grid column and row, the layout grid names the
// element, and the element's real rectangle has the last word. Coordinate 0 on either axis never
// hits.
std::uint8_t TPerodicTable::ElementAt(int x, int y) const
{
    if (x == 0 || y == 0)
        return 0;
    const float cw = float(double(m_width) / kGridColumns);
    const float ch = float(double(m_height) / kGridRows);
    // Before a size is set both cell sizes are zero, and the divisions below would be meaningless.
    if (cw == 0.0f || ch == 0.0f)
        return 0;
    // Adding one undoes the shift of ShownColumn: with cells 50 wide, x = 120 lies in drawn column
    // 2, which is grid column 3 when the captions stand on the right.
    const double column = std::trunc(double(x) / double(cw)) + (CaptionsRight() ? 1 : 0);
    double row;
    // Row 7 ends at 7.5 cell heights. Adding half a height undoes the centring: with a height of
    // 60, y = 200 gives 230 / 60, row 3. Series rows start a third lower, so only a sixth is added
    // there: y = 480 gives 490 / 60, row 8.
    if (7.5 * double(ch) >= double(y)) {
        row = std::trunc((double(y) + double(ch) / 2.0) / double(ch));
    } else {
        // Below period 7 the series rows start a third of a row lower; the
        // gap in between belongs to nobody.
        row = std::trunc((double(y) + double(ch) / 6.0) / double(ch));
        if (row < kLanthanideRow)
            return 0;
    }
    // Truncation goes towards zero, so a slightly negative x still yields column 0 and passes this
    // check; such points are left to the rectangle test below.
    if (column < 0 || column >= kGridColumns || row < 0 || row >= kGridRows)
        return 0;
    const int n = LayoutGrid[std::size_t(row)][std::size_t(column)];
    // A grid value of 0 is a cell without an element. The comparison with Count() keeps GetElement
    // from returning nullptr, which is dereferenced next.
    if (n == 0 || n > Count())
        return 0;
    const TChemicalElement* element = GetElement(n);
    if (!element->ContainsPoint(GetElementRect(n), x, y))
        return 0;
    // Cells hidden by the search do not react to the pointer.
    if (!element->Graphics() || !element->Graphics()->Visible())
        return 0;
    return std::uint8_t(n);
}

void TPerodicTable::SetHighlighted(int n, bool on)
{
    TChemicalElement* element = GetElement(n);
    if (!element || !element->Graphics())
        return;
    TCustomElementGraphics& g = *element->Graphics();
    // Switching the highlight off also sets gfEraseBackground, which SetFocused does not do when
    // it removes the focus.
    const std::uint8_t flags = on ? (g.Flags() | gfHighlighted) : ((g.Flags() & ~gfHighlighted) | gfEraseBackground);
    g.SetFlags(flags);
    PaintElement(n, true);
}

void TPerodicTable::SetFocused(int n, bool on)
{
    TChemicalElement* element = GetElement(n);
    if (!element || !element->Graphics())
        return;
    TCustomElementGraphics& g = *element->Graphics();
    g.SetFlags(on ? (g.Flags() | gfFocused) : (g.Flags() & ~gfFocused));
    PaintElement(n, true);
}

bool TPerodicTable::CaptionsRight() const
{
    return m_periodCaptions == TPeriodCaptions::BothRight || m_periodCaptions == TPeriodCaptions::PeriodRight
        || m_periodCaptions == TPeriodCaptions::ShellRight;
}

void TPerodicTable::SetCellStyle(const TCellStyle& style)
{
    // The painters hold a pointer to m_cellStyle, so this assignment reaches all of them at once.
    // They are then given their data again under the new style, and the painted record is cleared
    // because it does not include the style.
    m_cellStyle = style;
    for (const auto& element : m_elements)
        if (element->Graphics())
            element->Graphics()->SetData(element->Data());
    ApplyColoring();
    ForgetPainted();
}

// The painted record can stay, since it holds each cell's colour and marks: PaintElement finds the
// cells that differ and skips the others.
void TPerodicTable::SetColoring(const TTableColoring& coloring)
{
    if (coloring == m_coloring)
        return;
    m_coloring = coloring;
    ApplyColoring();
}

// Must run whenever painters are new or the data, style or colouring changes. A fill from the
// colouring wins; without one the cell takes its category colour. Elements without a standard
// painter are skipped.
void TPerodicTable::ApplyColoring()
{
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const auto& element = m_elements[i];
        auto* g = dynamic_cast<TStandardElementGraphics*>(element->Graphics());
        if (!g)
            continue;
        const TCellColoring cell = CellColoring(m_coloring, int(i) + 1);
        g->Color = cell.fill.value_or(g->GetCategoryColor(element->Data()));
        g->SetMarks({cell.hatched, cell.faded, cell.massLine});
    }
}

// A cleared record has generation 0, which PaintElement never accepts as current, so each cell is
// painted in full the next time.
void TPerodicTable::ForgetPainted()
{
    m_painted = {};
    m_paintedCaptions = {};
    m_paintedOverlays = {};
}

void TPerodicTable::PaintElement(int n, bool force)
{
    TChemicalElement* element = GetElement(n);
    if (!element)
        return;
    const TRect rect = GetElementRect(n);
    TCustomElementGraphics* g = element->Graphics();
    const std::uint64_t generation = m_canvas ? m_canvas->generation() : 0;
    PaintedCell& painted = m_painted[std::size_t(n)];
    // A cell is skipped only if the canvas still has the generation it was painted in and nothing
    // recorded has changed. Generation 0, also used when there is no canvas, rules out skipping.
    if (!force && g && generation != 0 && painted.generation == generation && painted.rect == rect
        && painted.flags == g->Flags() && painted.color == g->Color && painted.marks == marksOf(g))
        return;
    element->Paint(rect);
    // The flags are read after painting, so the record holds whatever state Paint left behind.
    if (g)
        painted = {generation, rect, g->Flags(), g->Color, marksOf(g)};
}


void TPerodicTable::ApplySearch(const QString& text)
{
    for (const auto& element : m_elements)
        if (element->Graphics())
            element->Graphics()->SetVisible(element->MatchesSearch(text));
    // Stored before Draw, so that the painting already sees the new search text.
    m_searchText = text;
    Draw();
}

void TPerodicTable::ShowDetails(int n, bool show, const QPoint& screenPoint)
{
    if (!m_popup)
        return;
    if (show) {
        // An unknown element number leaves the popup as it is, neither moved nor hidden.
        TChemicalElement* element = GetElement(n);
        if (!element)
            return;
        m_popup->LoadElement(element);
        // The popup goes right of and below the pointer, or to the other side
        // where the work area would cut it off. Only the work area's extent is
        // compared, as if it started at the screen's origin.
        const QRect area = screenWorkArea();
        // Asked only after LoadElement, so the placement uses the popup's bounds with the new
        // element in it.
        const QRect bounds = m_popup->Bounds();
        // With a work area 1920 wide and a popup 200 wide, a pointer at x = 1900 would need 2102,
        // so the popup goes to 1900 - 200 - 2 = 1698, left of the pointer.
        int left = screenPoint.x() + bounds.width() + kPopupGap < area.width()
            ? screenPoint.x() + kPopupGap
            : screenPoint.x() - bounds.width() - kPopupGap;
        int top = screenPoint.y() + bounds.height() + kPopupGap < area.height()
            ? screenPoint.y() + kPopupGap
            : screenPoint.y() - bounds.height() - kPopupGap;
        // A popup taller than the room on either side of the pointer, or a work
        // area away from the origin, would put part of it off the screen; it is
        // then pushed back onto the work area, on the side it was given.
        if (!area.isEmpty() && !area.contains(QRect(QPoint(left, top), bounds.size()))) {
            // QRect::right() is the last column inside, hence the added 1. The std::max keeps the
            // upper limit from falling below the lower one, which std::clamp requires; a popup
            // wider than the work area is therefore aligned with its left edge.
            left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - bounds.width()));
            top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - bounds.height()));
        }
        m_popup->MoveTo(QPoint(left, top));
    }
    m_popup->SetShown(show, true);
}
