#pragma once

#include "core/data/DataEdition.h"
#include "core/data/ElementStyle.h"
#include "core/platform/Types.h"
#include "core/table/ElementGraphics.h"
#include "core/table/LoadProgressSink.h"
#include "core/table/SettingsTypes.h"
#include "core/table/TableColoring.h"
#include "core/table/TableLayout.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Canvas;
class DetailsPopup;
class QIODevice;
class TChemicalElement;

// Load options of the table model.
inline constexpr std::uint8_t loDownload = 1;
inline constexpr std::uint8_t loArticlePages = 2;
inline constexpr std::uint8_t loDataFile = 4;
inline constexpr std::uint8_t loBuiltIn = 8;  // what the main window passes; tested nowhere
inline constexpr std::uint8_t loImportSwitch = 16;
inline constexpr std::uint8_t loSaveDataFile = 32;

inline const QString kElementDataFileName = QStringLiteral("ElementData.data");
// The built-in data are some 20 KB; a file far beyond that holds no element data.
inline constexpr qint64 kMaxElementDataFileBytes = 16 * 1024 * 1024;

// The model behind the table area: owns the 118 elements, knows where each
// one sits for the current size of the paint area, answers hit tests and
// paints the whole table.
class TPerodicTable {
public:
    // Loads the elements while the progress sink, if any, shows what is read.
    // Options loDownload and loArticlePages import saved article pages from
    // the page folder, by default the folder "Data" beside the executable.
    // @throws ETabulonError (file, stream or import error) when loading fails;
    // no table exists then.
    // Without loDataFile the elements come from the built-in stream of the edition.
    TPerodicTable(Canvas* canvas, TColor backgroundColor, std::uint8_t options,
                  const LoadProgressFactory& progress = {}, const QString& pageFolder = {},
                  TDataEdition edition = TDataEdition::Standard);
    // Loads the elements from an element data stream at its current position,
    // as LoadElementData(stream) does.
    // @throws EReadError or EFormatError when the stream is damaged.
    TPerodicTable(Canvas* canvas, TColor backgroundColor, QIODevice& stream);
    ~TPerodicTable();
    TPerodicTable(const TPerodicTable&) = delete;
    TPerodicTable& operator=(const TPerodicTable&) = delete;

    int Count() const { return int(m_elements.size()); }
    // @return element N, or nullptr when N lies outside 1 to Count().
    TChemicalElement* GetElement(int n) const;

    void SetSize(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // @return the pixel rectangle of a grid cell; N decides only the shift of the series rows.
    TRect GetCellRect(int column, int row, int n) const;
    // @return the rectangle of element N's cell, or an empty one for numbers outside 1 to 118.
    TRect GetElementRect(int n) const;
    // @return the number of the visible element whose cell holds the point, or 0.
    std::uint8_t ElementAt(int x, int y) const;
    void SetHighlighted(int n, bool on);
    // Shows or removes the keyboard focus frame of element N's cell at once.
    void SetFocused(int n, bool on);

    // Paints all cells and captions onto the canvas.
    void Draw();
    // Shows exactly the elements that match the text, then paints the table.
    void ApplySearch(const QString& text);
    // @return the number of elements the search leaves shown.
    int VisibleCount() const;
    // The colour key above the transition metals, in the given category
    // colours; off until switched on. Takes effect with the next Draw.
    void SetLegend(bool shown, const TCategoryColors& colors);
    bool LegendShown() const { return m_legendShown; }
    const TCategoryColors& LegendColors() const { return m_legendColors; }
    // A search that leaves nothing shown says so in the middle of the table
    // ("Keine Treffer für „…“"); off until switched on.
    void SetNoMatchNote(bool shown);
    bool NoMatchNote() const { return m_noMatchNote; }
    // @return the text of the last ApplySearch.
    const QString& SearchText() const { return m_searchText; }
    // @return the empty area of the grid above the transition metals, between
    // beryllium's and boron's columns and from hydrogen's row to magnesium's.
    TRect LegendArea() const;
    // What the cells are coloured by; the category colours until set. The
    // next Draw paints the cells and the key that change.
    const TTableColoring& Coloring() const { return m_coloring; }
    void SetColoring(const TTableColoring& coloring);
    // Pixels at the top of the legend area that the window's own controls
    // take (the colouring's choice); the key stands below them.
    // kLegendChoiceReserve keeps room for one row of controls, as the window
    // has at its standard size.
    void SetLegendReserve(int pixels) { m_legendReserve = std::max(0, pixels); }
    static constexpr int kLegendChoiceReserve = 30;
    int LegendReserve() const { return m_legendReserve; }
    // @return the part of the legend area that the key may take.
    TRect LegendKeyArea() const;
    // @return true when at least one element of the grid row is shown.
    bool RowHasVisible(int row) const;
    // Fills the popup with element N, places it beside the screen point inside
    // the screen's work area and shows it; with show false hides it (N is
    // ignored then). Does nothing without a popup.
    void ShowDetails(int n, bool show, const QPoint& screenPoint);
    // The popup that ShowDetails drives; not owned.
    void SetDetailsPopup(DetailsPopup* popup) { m_popup = popup; }
    DetailsPopup* GetDetailsPopup() const { return m_popup; }

    // Reads 118 records from the stream's current position; the stream is
    // one given from outside, so a damaged record is an error.
    // @throws EReadError naming the record and field when the stream ends
    // early, EFormatError naming them when a field is damaged or every record is empty.
    void LoadElementData(QIODevice& stream, const LoadProgressFactory& progress = {});
    // Writes all elements to the file in the element data format; the file is
    // replaced only when everything was written.
    // @throws EFOpenError or EWriteError.
    void SaveElementData(const QString& path) const;
    void SaveElementData() const;

    // The edition whose built-in stream the elements came from; the standard
    // edition for elements read from a file or built from article pages.
    TDataEdition Edition() const { return m_edition; }
    // Replaces every element's data and thumbnail with those of the edition's
    // built-in stream. The elements themselves stay, with their painters and
    // their flags (search and highlight), so the caller repaints (for
    // example through ApplySearch) but finds everything else unchanged.
    // Nothing changes when the stream cannot be read.
    // @throws EFOpenError when the stream is missing, EReadError when it ends early.
    void ReloadElementData(TDataEdition edition, const LoadProgressFactory& progress = {});
    // @return element N's article title in the table's edition, or an empty
    // text for numbers outside 1 to 118.
    QString GetArticleTitle(int n) const { return ArticleTitle(n, m_edition); }
    // What the cells show and in which colours; the painters follow it.
    const TCellStyle& CellStyle() const { return m_cellStyle; }
    // Recolours the cells and has the next Draw paint all of them anew.
    void SetCellStyle(const TCellStyle& style);
    // Where the period and shell captions stand. On the right side the whole
    // table moves one column to the left, to make room for them.
    TPeriodCaptions PeriodCaptions() const { return m_periodCaptions; }
    void SetPeriodCaptions(TPeriodCaptions placement) { m_periodCaptions = placement; }
    // @return the column in which cells of a grid column are drawn and hit.
    int ShownColumn(int gridColumn) const { return gridColumn - (CaptionsRight() ? 1 : 0); }
    bool CaptionsRight() const;

    std::uint8_t GroupCaptionStyle = 3;
    Canvas* canvas() const { return m_canvas; }
    TColor BackgroundColor;

private:
    void LoadElementData(std::uint8_t options, TDataEdition edition, const LoadProgressFactory& progress);
    // @return the elements of the edition's built-in stream, with painters on this table's canvas.
    std::vector<std::unique_ptr<TChemicalElement>> ReadBuiltIn(TDataEdition edition, LoadProgressSink* progress) const;
    // @return elements that take their data from records already read, stepping
    // the progress as reading them would.
    std::vector<std::unique_ptr<TChemicalElement>> CopyElements(
        const std::vector<std::unique_ptr<TChemicalElement>>& records, LoadProgressSink* progress,
        TDataEdition edition) const;
    // checked for a stream given from outside, where damage is an error.
    std::vector<std::unique_ptr<TChemicalElement>> ReadElements(QIODevice& stream, LoadProgressSink* progress,
                                                                TDataEdition edition, bool checked) const;
    // @return the bytes of a data file, a regular file of at most kMaxElementDataFileBytes.
    // @throws EFOpenError otherwise.
    static QByteArray ReadElementDataFile(const QString& path);
    // Builds every element from its saved article page in the folder.
    void ImportArticlePages(std::uint8_t options, const QString& pageFolder, const LoadProgressFactory& progress);
    void LoadElementData(QIODevice& stream, LoadProgressSink* progress);
    // New elements are not on the canvas yet, whatever it shows.
    void ForgetPainted();
    void PaintElement(int n, bool force);
    // Gives every painter its colour and marks under the colouring.
    void ApplyColoring();
    void DrawCaptions();
    // The legend, and the note of a search that leaves nothing to show.
    struct PaintedOverlays;
    PaintedOverlays OverlayState();
    void EraseStaleOverlays(const PaintedOverlays& state);
    void DrawOverlays(const PaintedOverlays& state);
    void DrawSeriesMarker(int markerRow, int seriesRow, const QString& marker, const QString& legend);
    void EraseRect(const TRect& rect);

    // What was last painted into a persistent canvas, so that Draw can leave
    // alone what is still there.
    struct PaintedCell {
        std::uint64_t generation = 0;
        TRect rect;
        std::uint8_t flags = 0;
        TColor color = 0;
        TCellMarks marks;
    };
    struct PaintedCaptions {
        std::uint64_t generation = 0;
        int width = 0, height = 0;
        std::uint8_t style = 0;
        TPeriodCaptions periods = TPeriodCaptions::None;
        bool lanthanides = false, actinides = false;
        int textHeight = 0;
        friend bool operator==(const PaintedCaptions&, const PaintedCaptions&) = default;
    };

    Canvas* m_canvas;
    DetailsPopup* m_popup = nullptr;
    TDataEdition m_edition = TDataEdition::Standard;
    std::vector<std::unique_ptr<TChemicalElement>> m_elements;
    int m_width = 0;
    int m_height = 0;
    std::array<PaintedCell, kElementCount + 1> m_painted{};
    PaintedCaptions m_paintedCaptions;

    struct PaintedOverlays {
        std::uint64_t generation = 0;
        int width = 0, height = 0;
        bool legend = false;
        TCategoryColors colors{};
        TTableColoring coloring;
        int reserve = 0;
        QString noMatch;
        TRect noMatchRect;
        friend bool operator==(const PaintedOverlays&, const PaintedOverlays&) = default;
    };
    bool m_legendShown = false;
    bool m_noMatchNote = false;
    TCategoryColors m_legendColors = DefaultCategoryColors();
    QString m_searchText;
    PaintedOverlays m_paintedOverlays;
    TCellStyle m_cellStyle;
    TTableColoring m_coloring;
    int m_legendReserve = 0;
    TPeriodCaptions m_periodCaptions = TPeriodCaptions::BothLeft;
    // The side the captions stood on when the surface was last painted.
    bool m_paintedRight = false;
};
