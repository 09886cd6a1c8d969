#pragma once

#include "gui/views/WebBrowserControl.h"

#include <QElapsedTimer>

#include <memory>

class QWebEngineProfile;
class QWebEngineView;
class TBrowserPage;

// The browser window's web view on Qt WebEngine, with a profile of its own
// that keeps nothing on disk: no cookies, cache or history outlive the run.
class TWebEngineBrowser final : public TWebBrowserControl {
public:
    explicit TWebEngineBrowser(QWidget* parent);
    ~TWebEngineBrowser() override;
    TWebEngineBrowser(const TWebEngineBrowser&) = delete;
    TWebEngineBrowser& operator=(const TWebEngineBrowser&) = delete;

    QWidget* Widget() override;
    void Navigate(const QUrl& url) override;
    void Discard() override;
    QUrl Url() const override;
    QString Title() const override;

private:
    class InputWatch;

    // @return a page of the view's profile whose signals reach the control.
    TBrowserPage* NewPage();
    // Asks the page, until it answers yes, whether the document of the last
    // Navigate has drawn itself.
    void ProbeShown(int generation, int attempt);
    // Tells that the page is shown once the view next draws its picture.
    void AwaitViewDrawn(int generation);
    // Tells the window, once per load, that the page is on the screen.
    void PageShown(int generation);

    QWebEngineProfile* m_profile;
    QWebEngineView* m_view;
    TBrowserPage* m_page;
    std::unique_ptr<InputWatch> m_input;
    // Counts the loads, so that the answer for an earlier one is not taken.
    int m_shownGeneration = 0;
    // The last load whose page was reported shown, and the last one whose
    // view's next drawing is awaited.
    int m_shownReported = 0;
    int m_drawAwaited = 0;
    bool m_closing = false;
};
