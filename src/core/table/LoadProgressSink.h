#pragma once

#include <QString>

#include <functional>
#include <memory>

// What the table model reports while it loads its elements. The program shows
// it in the load-progress window; tools and tests load without one.
class LoadProgressSink {
public:
    virtual ~LoadProgressSink() = default;
    virtual void start(int maximum) = 0;
    // Shows the caption and position, and lets pending window events run.
    virtual void step(const QString& caption, int position) = 0;
};

using LoadProgressFactory = std::function<std::unique_ptr<LoadProgressSink>()>;
