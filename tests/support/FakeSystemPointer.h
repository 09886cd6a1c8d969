#pragma once

#include "core/platform/SystemPointer.h"

#include <vector>

// A pointer that stays where the test puts it and records every move the
// program makes.
class FakeSystemPointer final : public SystemPointer {
public:
    QPoint pos() const override { return position; }
    void setPos(const QPoint& p) override
    {
        position = p;
        moves.push_back(p);
    }
    bool canWarp() const override { return warps; }

    QPoint position;
    std::vector<QPoint> moves;
    bool warps = true;
};
