#pragma once

class QAccessibleEvent;

// Where the program's accessibility notifications go: to the platform's
// assistive technology bridge, which drops them while no screen reader listens.
class AccessibilityEvents {
public:
    virtual ~AccessibilityEvents() = default;
    virtual void send(QAccessibleEvent& event) = 0;
};

void sendAccessibilityEvent(QAccessibleEvent& event);

// Replaces the receiver, for tests; nullptr restores the platform's.
void setAccessibilityEvents(AccessibilityEvents* events);
