#include "core/data/ElementStyle.h"

#include <algorithm>
#include <cmath>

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

double linearChannel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linearChannel(color.red()) + 0.7152 * linearChannel(color.green())
        + 0.0722 * linearChannel(color.blue());
}

double contrastOf(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor& from, const QColor& to, int parts, int of)
{
    const auto channel = [&](int f, int t) { return (f * (of - parts) + t * parts + of / 2) / of; };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}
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

double ContrastRatio(TColor a, TColor b)
{
    return contrastOf(resolveColor(a), resolveColor(b));
}

TColor ReadableTextColor(TColor text, TColor background)
{
    const QColor from = resolveColor(text);
    const QColor behind = resolveColor(background);
    if (contrastOf(from, behind) >= kReadableContrast)
        return text;
    // One of black and white always reaches the contrast; the side that
    // reaches more is the one the text moves towards.
    const QColor towards = contrastOf(Qt::white, behind) > contrastOf(Qt::black, behind) ? QColor(Qt::white)
                                                                                         : QColor(Qt::black);
    // Plain black or white text becomes the other one; a coloured text keeps
    // as much of its colour as the contrast allows.
    if (from == QColor(Qt::black) || from == QColor(Qt::white))
        return fromQColor(towards);
    // The contrast grows steadily as the text moves towards that end, so the
    // least move that reaches it is found by halving.
    constexpr int kSteps = 256;
    int low = 0;
    int high = kSteps;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (contrastOf(mixed(from, towards, middle, kSteps), behind) >= kReadableContrast)
            high = middle;
        else
            low = middle + 1;
    }
    return fromQColor(mixed(from, towards, high, kSteps));
}
