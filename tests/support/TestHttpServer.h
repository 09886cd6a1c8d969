#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers GET requests
// from a table of pages (404 for anything else), closes every connection
// after its answer and logs the request targets in order. It runs on the
// event loop of the thread that made it, so the test must spin that loop
// (QSignalSpy::wait, QTest::qWait) while a client talks to it.
class TestHttpServer final : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QByteArray location;  // for redirects
    };

    explicit TestHttpServer(QObject* parent = nullptr);
    ~TestHttpServer() override;

    // @return false when no port could be opened.
    bool listen();
    // @return "http://127.0.0.1:<port>", the value for the server variables.
    QByteArray origin() const;
    // @return the origin joined with a request target such as "/wiki/Eisen".
    QUrl url(const QByteArray& target) const;

    // Serves a page for the request target exactly as the client sends it
    // (path and query, percent-encoded).
    void serve(const QByteArray& target, const QByteArray& html);
    void serve(const QByteArray& target, const Response& response);
    void redirect(const QByteArray& target, const QByteArray& location, int status = 302);

    // The request targets received so far, in order.
    const QList<QByteArray>& requests() const { return m_requests; }
    int requestCount(const QByteArray& target) const { return int(m_requests.count(target)); }
    // Spins the event loop until the target has been asked for (again, when
    // it was before) or the time is up.
    // @return whether it was asked for.
    bool waitForRequest(const QByteArray& target, int timeoutMs = 30000);

signals:
    void requested(const QByteArray& target);

private:
    void accept();
    void read(QTcpSocket* socket);

    QTcpServer* m_server;
    QHash<QByteArray, Response> m_pages;
    QList<QByteArray> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
};
