#pragma once

#include "core/platform/WorkArea.h"

// A work area of whatever size the test needs.
class FakeWorkArea final : public WorkArea {
public:
    QRect rect() const override { return area; }

    QRect area{0, 0, 1024, 768};
};
