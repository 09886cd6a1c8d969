#pragma once

#include "gui/widgets/WindowFader.h"

#include <QWidget>

#include <vector>

// Shows and hides at once and records which fades were asked for.
class FakeWindowFader final : public WindowFader {
public:
    struct Fade {
        QWidget* window;
        bool show;
    };

    void fade(QWidget* window, bool show) override
    {
        fades.push_back({window, show});
        window->setVisible(show);
    }
    void stop(QWidget*) override { ++stops; }
    bool isHiding(const QWidget*) const override { return false; }

    std::vector<Fade> fades;
    int stops = 0;
};
