#ifndef LOCAL_WEB_SERVER_H
#define LOCAL_WEB_SERVER_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A tiny HTTP server on 127.0.0.1 for the update check. While one exists, the window
// tests' web-site address (TestWebSiteAddress.cpp) points at it; without one it points at
// a closed port of 127.0.0.1, so no test ever reaches the real server.
//
//     LocalWebServer server;
//     server.setBody("Latest_Version=2.4\n");     // every request answered at once
//     server.holdRequests();                      // or: requests wait for answer(index, body)
//     server.trickleBody(2000);                   // or: the body, one byte every 2 s
//
// A held request that is never answered is a silent server (the client times out). A
// trickled body keeps data moving, so that only a total deadline ends the transfer.
class LocalWebServer : public QObject
{
    Q_OBJECT

public:
    LocalWebServer();
    ~LocalWebServer() override;

    static QString getPublishedAddress();

    void setBody(const QByteArray &body);
    void holdRequests();
    // Answers every request with the headers at once, then the body one byte per interval.
    void trickleBody(int intervalMilliseconds);
    // Answers the held request of that index (in arrival order) with a 200 reply.
    void answer(int requestIndex, const QByteArray &body);

    // Paths of the requests received so far, in arrival order.
    QStringList requestedPaths() const;
    // Connections closed so far, by either side.
    int closedConnectionsCount() const;

private:
    void _slotNewConnection();
    void _readRequest(QTcpSocket *pointerSocket);
    static void _writeReply(QTcpSocket *pointerSocket, const QByteArray &body);
    void _startTrickle(QTcpSocket *pointerSocket);

    QTcpServer _server;
    QByteArray _body;
    bool _isHoldingRequests;
    int _trickleIntervalMilliseconds;
    int _closedConnectionsCount;
    QList<QTcpSocket *> _requestSockets;
    QStringList _requestedPaths;
};

#endif
