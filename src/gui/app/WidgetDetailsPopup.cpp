/*
 * Drives a borrowed window through a guarded pointer: once that window is destroyed, loading,
 * moving and showing do nothing, and the queries answer an empty rectangle or false.
 */
#include "gui/app/WidgetDetailsPopup.h"

#include "gui/widgets/WindowFader.h"

TWidgetDetailsPopup::TWidgetDetailsPopup(QWidget* window, Loader loader)
    : m_window(window), m_loader(std::move(loader))
{
}

void TWidgetDetailsPopup::LoadElement(TChemicalElement* element)
{
    if (m_window && m_loader)
        m_loader(element);
}

QRect TWidgetDetailsPopup::Bounds() const
{
    return m_window ? m_window->frameGeometry() : QRect();
}

bool TWidgetDetailsPopup::IsShown() const
{
    // A window that is still fading out remains visible to Qt but counts as hidden here.
    return m_window && m_window->isVisible() && !windowFader().isHiding(m_window);
}

void TWidgetDetailsPopup::MoveTo(const QPoint& topLeft)
{
    if (m_window)
        m_window->move(topLeft);
}

void TWidgetDetailsPopup::SetShown(bool show, bool fade)
{
    if (!m_window)
        return;
    if (fade) {
        windowFader().fade(m_window, show);
        return;
    }
    windowFader().stop(m_window);
    m_window->setVisible(show);
}
