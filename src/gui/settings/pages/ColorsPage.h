#pragma once

#include "gui/settings/pages/SettingsPage.h"

#include <array>

class TColorBox;

// @return the component name with its leading lower-case prefix replaced:
// ("cobHalogensColors", "stt") gives "sttHalogensColors". Every character from
// "a" upwards counts as a prefix character; the last character is always kept.
QString ReplaceNamePrefix(const QString& name, const QString& prefix);

// The page "Farben": one row per category colour, each with a swatch, a
// colour box and a link to the colour chooser. The box and the link find
// their swatch by name.
class TColorsPage final : public TSettingsPage {
public:
    static constexpr int kColorRows = 10;

    explicit TColorsPage(QWidget* parent);

    // @return the colour a swatch shows.
    static TColor SwatchColor(const QLabel* swatch);
    static void SetSwatchColor(QLabel* swatch, TColor color);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    void cobColorChange(QObject* sender);
    void lblColorClick(QObject* sender);
    QLabel* SwatchOf(const QObject* control) const;

    // The swatches by colour index; each one's Tag is its index.
    std::array<QLabel*, kColorRows> m_swatches{};
    std::array<TColorBox*, kColorRows> m_boxes{};
};
