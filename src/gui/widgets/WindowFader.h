#pragma once

class QWidget;

// How long a window takes to blend in or out.
inline constexpr int kWindowFadeMs = 200;

// Shows and hides top-level windows, blending them in and out where the
// window system can change a window's opacity, plainly elsewhere.
class WindowFader {
public:
    virtual ~WindowFader() = default;
    // Shows the window (blending in) or blends it out and then hides it.
    virtual void fade(QWidget* window, bool show) = 0;
    // Ends a running blend at once and leaves the window fully opaque, shown
    // or hidden as it is at that moment.
    virtual void stop(QWidget* window) = 0;
    // @return true while the window is still on screen but already on its way out.
    virtual bool isHiding(const QWidget* window) const = 0;
};

// Blends by animating the window's opacity. The window system's fader is
// one that animates only where platformCanFadeWindows() says so.
class OpacityFader final : public WindowFader {
public:
    // Without animate, windows are shown and hidden plainly.
    explicit OpacityFader(bool animate) : m_animate(animate) {}

    void fade(QWidget* window, bool show) override;
    void stop(QWidget* window) override;
    bool isHiding(const QWidget* window) const override;

private:
    bool m_animate;
};

// @return the fader in use: the window system's unless a test replaced it.
WindowFader& windowFader();

// Replaces the fader, for tests; nullptr restores the window system's.
void setWindowFader(WindowFader* fader);

// @return true when the running window system honours window opacity.
bool platformCanFadeWindows();
