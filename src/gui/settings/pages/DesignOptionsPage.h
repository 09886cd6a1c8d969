#pragma once

#include "gui/settings/pages/SettingsPage.h"

#include <functional>

// The page "Darstellungsoptionen": what the display pages offer, with a link
// to each of them.
class TDesignOptionsPage final : public TSettingsPage {
public:
    // selectNode selects the tree node of the given index.
    TDesignOptionsPage(QWidget* parent, std::function<void(int node)> selectNode);

private:
    void lblDesignOptionsLinkClick(QObject* sender);

    std::function<void(int node)> m_selectNode;
};
