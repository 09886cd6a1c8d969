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
