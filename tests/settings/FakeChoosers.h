#pragma once

#include "gui/widgets/ChooserDialogs.h"

#include <deque>
#include <vector>

// Answers the font and colour choosers from queues; an empty answer stands
// for a cancelled chooser, and so does a question without a queued answer.
class FakeChoosers final : public ChooserDialogs {
public:
    std::optional<QFont> chooseFont(const QFont& initial, QWidget*) override
    {
        fontInitials.push_back(initial);
        return next(fonts);
    }
    std::optional<QColor> chooseColor(const QColor& initial, QWidget*) override
    {
        colorInitials.push_back(initial);
        return next(colors);
    }

    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QColor>> colors;
    std::vector<QFont> fontInitials;
    std::vector<QColor> colorInitials;

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};
