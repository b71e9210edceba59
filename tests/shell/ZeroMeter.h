/*
 * A loopback server for tests that need a meter but no real values: each accepted socket gets its
 * own read handler, which parses Modbus TCP requests and writes back zeroed registers. The caller
 * starts Server listening and fills Silent.
 */
#pragma once

#include <QObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

// A meter on loopback that answers every read with zeros, except reads of a start register in
// Silent, which it leaves unanswered.
class TZeroMeter : public QObject
{
public:
    TZeroMeter()
    {
        connect(&Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *Socket = Server.nextPendingConnection())
                connect(Socket, &QTcpSocket::readyRead, Socket, [this, Socket] { Answer(Socket); });
        });
    }
    void Answer(QTcpSocket *Socket) const
    {
        QByteArray Request = Socket->property("buffer").toByteArray() + Socket->readAll();
        // A shorter rest is kept in the socket's property until more bytes arrive; the loop also
        // answers several requests received together.
        while (Request.size() >= 12) {
            const int Length = 6 + ((quint8(Request[4]) << 8) | quint8(Request[5]));
            const int Start = (quint8(Request[8]) << 8) | quint8(Request[9]);
            const int Count = (quint8(Request[10]) << 8) | quint8(Request[11]);
            if (!Silent.contains(quint16(Start))) {
                QByteArray Reply = Request.left(2) + QByteArray(2, 0);
                // The length counts unit, function, byte count and data: 2 registers give 3 + 4 =
                // 7.
                Reply.append(char((3 + 2 * Count) >> 8)).append(char((3 + 2 * Count) & 0xFF));
                Reply.append(Request[6]).append(Request[7]).append(char(2 * Count));
                Reply.append(QByteArray(2 * Count, 0));
                Socket->write(Reply);
            }
            Request.remove(0, Length);
        }
        Socket->setProperty("buffer", Request);
    }
    QTcpServer Server;
    QSet<quint16> Silent;
};
