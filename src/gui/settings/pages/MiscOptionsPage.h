#pragma once

#include "gui/settings/pages/SettingsPage.h"

#include <functional>

// The page "Verschiedene Optionen": what the other pages offer, with a link
// to each of them.
class TMiscOptionsPage final : public TSettingsPage {
public:
    // The tree node of this page; its links count their Tags from here.
    static constexpr int kNode = 6;

    // selectNode selects the tree node of the given index.
    TMiscOptionsPage(QWidget* parent, std::function<void(int node)> selectNode);

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

private:
    void lblMiscOptionsLinkClick(QObject* sender);

    std::function<void(int node)> m_selectNode;
    QCheckBox* chbPersistSettings;
};
