#include "support/TestHttpServer.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
constexpr qsizetype kMaxRequestHead = 64 * 1024;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    default: return "Status";
    }
}
}  // namespace

TestHttpServer::TestHttpServer(QObject* parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

TestHttpServer::~TestHttpServer() = default;

bool TestHttpServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QByteArray TestHttpServer::origin() const
{
    return "http://127.0.0.1:" + QByteArray::number(m_server->serverPort());
}

QUrl TestHttpServer::url(const QByteArray& target) const
{
    return QUrl::fromEncoded(origin() + target);
}

void TestHttpServer::serve(const QByteArray& target, const QByteArray& html)
{
    Response response;
    response.body = html;
    serve(target, response);
}

void TestHttpServer::serve(const QByteArray& target, const Response& response)
{
    m_pages.insert(target, response);
}

void TestHttpServer::redirect(const QByteArray& target, const QByteArray& location, int status)
{
    Response response;
    response.status = status;
    response.location = location;
    serve(target, response);
}

bool TestHttpServer::waitForRequest(const QByteArray& target, int timeoutMs)
{
    const int before = requestCount(target);
    QDeadlineTimer deadline(timeoutMs);
    QSignalSpy spy(this, &TestHttpServer::requested);
    while (requestCount(target) == before && !deadline.hasExpired())
        spy.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    return requestCount(target) > before;
}

void TestHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::read(QTcpSocket* socket)
{
    QByteArray& head = m_pending[socket];
    head += socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxRequestHead)
            socket->abort();
        return;
    }
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    m_pending.remove(socket);
    if (requestLine.size() != 3) {
        socket->abort();
        return;
    }
    const QByteArray target = requestLine[1];
    m_requests.append(target);

    Response response;
    response.status = 404;
    response.body = "<html><body>Not found</body></html>";
    if (const auto page = m_pages.constFind(target); page != m_pages.cend())
        response = *page;
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status)
        + "\r\nContent-Type: " + response.contentType + "\r\nContent-Length: "
        + QByteArray::number(response.body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n";
    if (!response.location.isEmpty())
        answer += "Location: " + response.location + "\r\n";
    answer += "\r\n" + response.body;
    socket->write(answer);
    socket->disconnectFromHost();
    emit requested(target);
}
