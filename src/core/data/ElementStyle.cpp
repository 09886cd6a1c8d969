#include "core/data/ElementStyle.h"

namespace {
struct CategoryTest {
    const char16_t* text;
    bool exact;
    TElementCategory category;
};

// The first entry that applies decides; the exact names come first so that,
// for example, "Halbmetalle" is not taken for "Metalle".
constexpr CategoryTest kCategoryTests[] = {
    {u"Alkalimetalle", true, TElementCategory::AlkaliMetals},
    {u"Erdalkalimetalle", true, TElementCategory::AlkalineEarthMetals},
    {u"Übergangsmetalle", true, TElementCategory::TransitionMetals},
    {u"Halbmetalle", true, TElementCategory::Metalloids},
    {u"Edelgase", true, TElementCategory::NobleGases},
    {u"Lanthanoide", true, TElementCategory::Lanthanides},
    {u"Actinoide", true, TElementCategory::Actinides},
    {u"Halogene", false, TElementCategory::Halogens},
    {u"Metalle", false, TElementCategory::Metals},
    {u"Nichtmetall", false, TElementCategory::Nonmetals},
};

constexpr TColor kGaseousColor = 0x4E22B2;
}

const TCategoryColors& DefaultCategoryColors()
{
    static const TCategoryColors colors = {
        0x0045FF, 0x008CFF, 0x8CE6F0, 0xFACE87, 0xDDA0DD, 0xD670DA, 0x8080F0, 0xA9A9A9, 0x3F85CD, 0x32CD32,
    };
    return colors;
}

std::optional<TElementCategory> CategoryOf(QStringView category)
{
    for (const CategoryTest& test : kCategoryTests) {
        const QStringView text(test.text);
        if (test.exact ? category == text : category.contains(text))
            return test.category;
    }
    return std::nullopt;
}

TColor CategoryColor(QStringView category, const TCategoryColors& colors)
{
    const std::optional<TElementCategory> found = CategoryOf(category);
    return found ? colors[std::size_t(*found)] : clWhite;
}

TColor PhaseColor(QStringView phase, TColor fallback)
{
    if (phase == u"gasförmig")
        return kGaseousColor;
    if (phase == u"flüssig")
        return clTeal;
    return fallback;
}
