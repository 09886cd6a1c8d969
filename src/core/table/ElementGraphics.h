#pragma once

#include "core/data/CustomElementGraphics.h"
#include "core/data/ElementStyle.h"
#include "core/table/SettingsTypes.h"

#include <QString>

#include <optional>

class Canvas;

// What the user chose for the cells. A style as constructed draws the
// standard cell: symbol, number, name and mass at the standard sizes in the
// canvas's face, shrunk to fit, in the standard category colours.
struct TCellStyle {
    std::uint16_t Details = 0;  // empty: the standard cell
    QString FontName;           // empty: the canvas's face
    int FontSize = 0;           // points of the largest text; 0: the standard sizes
    TFontFit FontFit = TFontFit::ShrinkThenHide;
    TCategoryColors Colors = DefaultCategoryColors();
    // The toolbar's switches; they hide names and masses whatever Details says.
    bool ShowNames = true;
    bool ShowMasses = true;

    // @return the details drawn: Details, or the standard four when it is
    // empty, without names or masses while those are switched off.
    std::uint16_t ShownDetails() const;
    friend bool operator==(const TCellStyle&, const TCellStyle&) = default;
};

// What a colouring other than by category marks on a cell, beyond its colour.
struct TCellMarks {
    bool Hatched = false;              // no value: hatched in grey
    bool Faded = false;                // drawn faded towards the background, frame and all
    std::optional<QString> MassLine;   // shown in place of the atomic mass
    friend bool operator==(const TCellMarks&, const TCellMarks&) = default;
};

// The cell painter of the table: a rounded cell in the category colour with
// symbol and atomic number on top and the further details in rows below.
// How texts that do not fit are treated follows the style's FontFit.
class TStandardElementGraphics final : public TCustomElementGraphics {
public:
    // The painter draws on the canvas and follows the style; it owns neither.
    // Without a style it draws the standard cell.
    TStandardElementGraphics(Canvas* canvas, TColor backgroundColor, const TCellStyle* style = nullptr);

    TColor GetCategoryColor(const TChemicalElementData& data) const override;
    void Paint(const TChemicalElementData& data, TRect rect) override;

    // @return the mass text as it fits a cell too narrow for the full text.
    static QString ShortenAtomicMass(const QString& mass, Canvas& canvas, int availableWidth);
    // @return the text a detail shows for the element (its first line only).
    static QString DetailText(const TChemicalElementData& data, TCellDetail detail);

    Canvas* canvas() const { return m_canvas; }
    const TCellStyle& style() const;
    void SetStyle(const TCellStyle* style) { m_style = style; }
    const TCellMarks& Marks() const { return m_marks; }
    void SetMarks(TCellMarks marks) { m_marks = std::move(marks); }
    TColor BackgroundColor;

private:
    void PaintFocusFrame(const TRect& cell);
    Canvas* m_canvas;
    const TCellStyle* m_style;
    TCellMarks m_marks;
};
