/*
 * Hands each event to the installed receiver, which is not owned and must outlive its use, or else
 * to Qt.
 */
#include "core/platform/AccessibilityEvents.h"

#include <QAccessible>

namespace {
AccessibilityEvents* g_events = nullptr;
}

void sendAccessibilityEvent(QAccessibleEvent& event)
{
    if (g_events)
        g_events->send(event);
    else
        QAccessible::updateAccessibility(&event);
}

void setAccessibilityEvents(AccessibilityEvents* events)
{
    g_events = events;
}
