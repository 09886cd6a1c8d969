/*
 * Keeps the table's geometry and the article titles behind one lookup each. The grid literal is
 * the source of all places: invertGrid turns it round, so that CellPositions leads from an element
 * to its cell while LayoutGrid leads from a cell to its element. ArticleTitle uses neither of
 * them; it picks from two title lists by number and edition.
 */
#include "core/table/TableLayout.h"

// clang-format off
const LayoutGridTable LayoutGrid = {{
    {  0,  0,  0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0},
    {  0,  1,  0,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   2},
    {  0,  3,  4,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   5,   6,   7,   8,   9,  10},
    {  0, 11, 12,  0,   0,   0,   0,   0,   0,   0,   0,   0,   0,  13,  14,  15,  16,  17,  18},
    {  0, 19, 20, 21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36},
    {  0, 37, 38, 39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,  54},
    {  0, 55, 56,  0,  72,  73,  74,  75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86},
    {  0, 87, 88,  0, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118},
    {  0,  0,  0, 57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,   0},
    {  0,  0,  0, 89,  90,  91,  92,  93,  94,  95,  96,  97,  98,  99, 100, 101, 102, 103,   0},
}};
// clang-format on

namespace {
// Scans the cells row by row and files each place under the number found there, skipping the zeros
// of empty cells. The grid is indexed row first, but a position is stored column first: 57 stands
// at LayoutGrid[8][3] and becomes {3, 8}. A number entered twice would keep the later cell.
std::array<CellPosition, kElementCount + 1> invertGrid()
{
    // The braces zero all entries, which is what leaves entry 0 at (0, 0).
    std::array<CellPosition, kElementCount + 1> positions{};
    for (int row = 0; row < kGridRows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            if (const int n = LayoutGrid[row][column])
                positions[n] = {column, row};
    return positions;
}

// In order of atomic number, element n at entry n - 1. A title left out would still compile: the
// later ones would move up and the last entry would be null.
const char16_t* const kArticleTitles[kElementCount] = {
    u"Wasserstoff", u"Helium", u"Lithium", u"Beryllium", u"Bor", u"Kohlenstoff", u"Stickstoff",
    u"Sauerstoff", u"Fluor", u"Neon", u"Natrium", u"Magnesium", u"Aluminium", u"Silicium", u"Phosphor",
    u"Schwefel", u"Chlor", u"Argon", u"Kalium", u"Calcium", u"Scandium", u"Titan_(Element)", u"Vanadium",
    u"Chrom", u"Mangan", u"Eisen", u"Cobalt", u"Nickel", u"Kupfer", u"Zink", u"Gallium", u"Germanium",
    u"Arsen", u"Selen", u"Brom", u"Krypton", u"Rubidium", u"Strontium", u"Yttrium", u"Zirconium", u"Niob",
    u"Molybdän", u"Technetium", u"Ruthenium", u"Rhodium", u"Palladium", u"Silber", u"Cadmium", u"Indium",
    u"Zinn", u"Antimon", u"Tellur", u"Iod", u"Xenon", u"Caesium", u"Barium", u"Lanthan", u"Cer",
    u"Praseodym", u"Neodym", u"Promethium", u"Samarium", u"Europium", u"Gadolinium", u"Terbium",
    u"Dysprosium", u"Holmium", u"Erbium", u"Thulium", u"Ytterbium", u"Lutetium", u"Hafnium", u"Tantal",
    u"Wolfram", u"Rhenium", u"Osmium", u"Iridium", u"Platin", u"Gold", u"Quecksilber", u"Thallium", u"Blei",
    u"Bismut", u"Polonium", u"Astat", u"Radon", u"Francium", u"Radium", u"Actinium", u"Thorium",
    u"Protactinium", u"Uran", u"Neptunium", u"Plutonium", u"Americium", u"Curium", u"Berkelium",
    u"Californium", u"Einsteinium", u"Fermium", u"Mendelevium", u"Nobelium", u"Lawrencium",
    u"Rutherfordium", u"Dubnium", u"Seaborgium", u"Bohrium", u"Hassium", u"Meitnerium", u"Darmstadtium",
    u"Roentgenium", u"Ununbium", u"Ununtrium", u"Ununquadium", u"Ununpentium", u"Ununhexium",
    u"Ununseptium", u"Ununoctium",
};

// Today's articles of the elements that IUPAC named after the standard data
// was compiled; the earlier elements' titles are the same in both editions.
constexpr int kFirstRenamedElement = 112;
// Starts at element 112, so 114 is entry 2 here.
const char16_t* const kCurrentArticleTitles[kElementCount - kFirstRenamedElement + 1] = {
    u"Copernicium", u"Nihonium", u"Flerovium", u"Moscovium", u"Livermorium", u"Tenness", u"Oganesson",
};
}

// LayoutGrid consists of constants and is ready before this call runs. Static initialisers in
// other source files must not count on CellPositions being filled yet.
const std::array<CellPosition, kElementCount + 1> CellPositions = invertGrid();

QString ArticleTitle(int number, TDataEdition edition)
{
    // Keeps both array lookups below within their bounds.
    if (number < 1 || number > kElementCount)
        return {};
    // With 114, the current edition gives "Flerovium"; any other edition falls through to entry
    // 113, "Ununquadium".
    if (edition == TDataEdition::Current && number >= kFirstRenamedElement)
        return QString::fromUtf16(kCurrentArticleTitles[number - kFirstRenamedElement]);
    return QString::fromUtf16(kArticleTitles[number - 1]);
}
