#include "gui/widgets/WindowFader.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {
const char* const kAnimationName = "tabulonWindowFade";

// @return the window's running blend, or nullptr. A finished one may still
// be around until it is deleted later.
QPropertyAnimation* animation(const QWidget* window)
{
    const auto blends = window->findChildren<QPropertyAnimation*>(QString::fromLatin1(kAnimationName),
                                                                  Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation* blend : blends)
        if (blend->state() != QAbstractAnimation::Stopped)
            return blend;
    return nullptr;
}

// Deletes a blend without letting it finish its work (a blend out would hide the window).
void discard(QPropertyAnimation* blend)
{
    if (!blend)
        return;
    blend->disconnect();
    delete blend;
}

WindowFader* g_fader = nullptr;
}

void OpacityFader::fade(QWidget* window, bool show)
{
    if (!window)
        return;
    QPropertyAnimation* running = animation(window);
    if (!m_animate || (show && window->isVisible() && !running) || (!show && !window->isVisible())) {
        stop(window);
        window->setVisible(show);
        return;
    }
    // A blend in the other direction starts from wherever the running one got to.
    const double from = running ? window->windowOpacity() : (show ? 0.0 : 1.0);
    discard(running);
    auto* blend = new QPropertyAnimation(window, "windowOpacity", window);
    blend->setObjectName(QString::fromLatin1(kAnimationName));
    blend->setDuration(kWindowFadeMs);
    blend->setStartValue(from);
    blend->setEndValue(show ? 1.0 : 0.0);
    if (show) {
        window->setWindowOpacity(from);
        window->show();
    } else {
        QPointer<QWidget> target = window;
        QObject::connect(blend, &QPropertyAnimation::finished, window, [target] {
            if (!target)
                return;
            target->hide();
            target->setWindowOpacity(1.0);
        });
    }
    blend->start(QAbstractAnimation::DeleteWhenStopped);
}

void OpacityFader::stop(QWidget* window)
{
    if (!window)
        return;
    discard(animation(window));
    if (window->windowOpacity() != 1.0)
        window->setWindowOpacity(1.0);
}

bool OpacityFader::isHiding(const QWidget* window) const
{
    const QPropertyAnimation* running = window ? animation(window) : nullptr;
    return running && running->endValue().toDouble() == 0.0;
}


WindowFader& windowFader()
{
    if (g_fader)
        return *g_fader;
    static OpacityFader opacity(platformCanFadeWindows());
    return opacity;
}

void setWindowFader(WindowFader* fader)
{
    g_fader = fader;
}

bool platformCanFadeWindows()
{
    // Only these window systems apply a window's opacity; the others (offscreen,
    // minimal, VNC, framebuffers) ignore it or warn on every change.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("windows")
        || platform == QLatin1String("cocoa");
}
