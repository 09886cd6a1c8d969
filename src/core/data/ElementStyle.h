#pragma once

#include "core/platform/Types.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The ten element categories that have a colour of their own, in the order
// of the colour slots of the settings.
enum class TElementCategory {
    AlkaliMetals,
    AlkalineEarthMetals,
    Halogens,
    NobleGases,
    Lanthanides,
    Actinides,
    TransitionMetals,
    Metals,
    Metalloids,
    Nonmetals,
};

inline constexpr int kCategoryColorCount = 10;
using TCategoryColors = std::array<TColor, kCategoryColorCount>;

// @return the colours the cells show by default, indexed by TElementCategory.
const TCategoryColors& DefaultCategoryColors();

// @return the category whose colour a Category text takes, or nothing for a
// text that matches none (its cell is white).
std::optional<TElementCategory> CategoryOf(QStringView category);

// @return the colour of the category text in the given colour slots, or white
// when it matches no category.
TColor CategoryColor(QStringView category, const TCategoryColors& colors = DefaultCategoryColors());

// @return the colour in which a Phase text shows the atomic number: gases and
// liquids have their own, everything else keeps the fallback.
TColor PhaseColor(QStringView phase, TColor fallback);

// The contrast a text needs on its background to be read easily, as the
// usual accessibility rules ask of ordinary text.
inline constexpr double kReadableContrast = 4.5;

// @return the contrast ratio of two colours, from 1 (the same lightness) to
// 21 (black on white); system colours count as they are shown.
double ContrastRatio(TColor a, TColor b);

// @return the text colour itself when it reaches kReadableContrast on the
// background; otherwise its dark or its light form, whichever the background
// needs: black and white turn into each other, other colours are mixed with
// black or white only as far as the contrast requires.
TColor ReadableTextColor(TColor text, TColor background);
