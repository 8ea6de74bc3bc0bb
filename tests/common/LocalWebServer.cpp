/*
 * Runs an HTTP listener on a free loopback port and publishes its address in a file-scope string
 * that the static getter returns; the destructor puts the unreachable address back. Each accepted
 * socket is parented to the server and waits until the header's blank line has arrived. The server
 * then records the request's path and socket, and either streams the body byte by byte, keeps the
 * request for a later answer(), or replies at once with the current body. Trickling takes
 * precedence over holding, and the settings apply to requests read after they are set.
 */
#include "LocalWebServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace
{
    // Nothing listens on the discard port of the loopback address here: a request fails at once.
    const QString UNREACHABLE_ADDRESS = QStringLiteral("http://127.0.0.1:9");
    // Shared by every instance: the last server constructed or destroyed decides what
    // getPublishedAddress() returns.
    QString publishedAddress = UNREACHABLE_ADDRESS;
}

LocalWebServer::LocalWebServer()
    : _isHoldingRequests(false)
    , _trickleIntervalMilliseconds(0)
    , _closedConnectionsCount(0)
{
    if (!_server.listen(QHostAddress::LocalHost, 0))
        qFatal("LocalWebServer: cannot listen on 127.0.0.1: %s", qPrintable(_server.errorString()));
    connect(&_server, &QTcpServer::newConnection, this, &LocalWebServer::_slotNewConnection);
    publishedAddress = QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort());
}

LocalWebServer::~LocalWebServer()
{
    publishedAddress = UNREACHABLE_ADDRESS;
}

QString LocalWebServer::getPublishedAddress()
{
    return publishedAddress;
}

void LocalWebServer::setBody(const QByteArray &body)
{
    _body = body;
}

void LocalWebServer::holdRequests()
{
    _isHoldingRequests = true;
}

void LocalWebServer::trickleBody(int intervalMilliseconds)
{
    _trickleIntervalMilliseconds = intervalMilliseconds;
}

void LocalWebServer::answer(int requestIndex, const QByteArray &body)
{
    // requestIndex counts every request received so far, answered or held, in arrival order, and
    // must be within that list.
    _writeReply(_requestSockets.at(requestIndex), body);
}

QStringList LocalWebServer::requestedPaths() const
{
    return _requestedPaths;
}

int LocalWebServer::closedConnectionsCount() const
{
    return _closedConnectionsCount;
}

void LocalWebServer::_slotNewConnection()
{
    while (QTcpSocket *pointerSocket = _server.nextPendingConnection())
    {
        // With the server as parent, a held socket stays alive for a later answer() until the
        // server is destroyed.
        pointerSocket->setParent(this);
        connect(pointerSocket, &QTcpSocket::readyRead, this, [this, pointerSocket]() { _readRequest(pointerSocket); });
        // Counts each disconnection, whether the client closed it or _writeReply did.
        connect(pointerSocket, &QTcpSocket::disconnected, this, [this]() { _closedConnectionsCount++; });
    }
}

void LocalWebServer::_readRequest(QTcpSocket *pointerSocket)
{
    // The client sends a GET without body: the request is whole at its blank line.
    if (!pointerSocket->peek(pointerSocket->bytesAvailable()).contains("\r\n\r\n"))
        return;
    // Only the request line's second word is kept: "GET /version.txt HTTP/1.1" gives
    // "/version.txt", and value(1) gives an empty path on a line without one.
    const QList<QByteArray> requestLine = pointerSocket->readAll().split('\r').first().split(' ');
    _requestedPaths.append(QString::fromUtf8(requestLine.value(1)));
    _requestSockets.append(pointerSocket);
    // Trickling wins when both trickleBody() and holdRequests() were called.
    if (_trickleIntervalMilliseconds > 0)
        _startTrickle(pointerSocket);
    else if (!_isHoldingRequests)
        _writeReply(pointerSocket, _body);
}

void LocalWebServer::_writeReply(QTcpSocket *pointerSocket, const QByteArray &body)
{
    pointerSocket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                         QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // The reply carries Connection: close and an exact Content-Length, so closing right after the
    // write ends a complete reply.
    pointerSocket->disconnectFromHost();
}

void LocalWebServer::_startTrickle(QTcpSocket *pointerSocket)
{
    pointerSocket->write(
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: " + QByteArray::number(_body.size()) + "\r\n\r\n");
    // Owned by the socket: it stops when the client closes the connection.
    QTimer *pointerTimer = new QTimer(pointerSocket);
    // The body is copied now, so a later setBody() does not change a transfer already underway.
    const QByteArray body = _body;
    connect(pointerTimer, &QTimer::timeout, pointerSocket,
            [pointerSocket, pointerTimer, body, sentBytesCount = 0]() mutable
            {
                // One byte per tick until the socket is no longer connected or every byte is sent:
                // a 20-byte body at 2000 ms takes 40 s.
                if (pointerSocket->state() != QAbstractSocket::ConnectedState || sentBytesCount >= body.size())
                    return pointerTimer->stop();
                pointerSocket->write(body.mid(sentBytesCount++, 1));
            });
    pointerTimer->start(_trickleIntervalMilliseconds);
}
