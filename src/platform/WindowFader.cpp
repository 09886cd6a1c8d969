#include "platform/WindowFader.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

namespace {
const char* const kAnimationName = "tabulonWindowFade";

class OpacityFader final : public WindowFader {
public:
    void fade(QWidget* window, bool show) override
    {
        if (!window)
            return;
        QPropertyAnimation* running = animation(window);
        if (!platformCanFadeWindows() || (show && window->isVisible() && !running)
            || (!show && !window->isVisible())) {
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

    void stop(QWidget* window) override
    {
        if (!window)
            return;
        discard(animation(window));
        if (window->windowOpacity() != 1.0)
            window->setWindowOpacity(1.0);
    }

    bool isHiding(const QWidget* window) const override
    {
        const QPropertyAnimation* running = window ? animation(window) : nullptr;
        return running && running->endValue().toDouble() == 0.0;
    }

private:
    static QPropertyAnimation* animation(const QWidget* window)
    {
        return window->findChild<QPropertyAnimation*>(QString::fromLatin1(kAnimationName),
                                                      Qt::FindDirectChildrenOnly);
    }

    // Deletes a blend without letting it finish its work (a blend out would hide the window).
    static void discard(QPropertyAnimation* blend)
    {
        if (!blend)
            return;
        blend->disconnect();
        delete blend;
    }
};

WindowFader* g_fader = nullptr;
}

WindowFader& windowFader()
{
    if (g_fader)
        return *g_fader;
    static OpacityFader opacity;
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
