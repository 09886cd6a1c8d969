#pragma once

#include <QUrl>
#include <QWebEnginePage>

#include <functional>

// Stands in for a window that a page asked for. It never shows anything: it
// refuses the first address the new window would load, hands it on and goes.
class TNewWindowPage final : public QWebEnginePage {
    Q_OBJECT
public:
    TNewWindowPage(QWebEngineProfile* profile, QObject* parent, std::function<void(const QUrl&)> caught);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    std::function<void(const QUrl&)> m_caught;
};
