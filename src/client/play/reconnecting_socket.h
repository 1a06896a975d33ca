#pragma once
// The Qt side of ReconnectPolicy, for the windows: one TCP connection that
// comes back by itself, as the policy says (an attempt a second while the
// server is away, each given its connect timeout), with the policy's status
// in the windows' voice: connected to what, or why not. A refused or lost
// connection is a state shown in the window, never an error.
//
// Lives on the UI thread. Name lookup and connecting run inside the event
// loop (QTcpSocket's own), so the window never waits for either.

#include "src/client/net/reconnect_policy.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <optional>
#include <string_view>

namespace tankduel {

// Why Qt's socket failed, in the policy's vocabulary; Qt's own words for
// what it has none for.
ConnectionFailure socketFailure(QAbstractSocket::SocketError error, const QString& errorString);

// Whether the name or address is this computer's: localhost, a loopback
// address, this machine's name or one of its addresses. Looks nothing up.
bool isThisComputer(const QString& host);

class ReconnectingSocket : public QObject {
    Q_OBJECT
public:
    // Starts the first attempt once the event loop runs.
    ReconnectingSocket(const QString& host, quint16 port, ReconnectPolicy::Link link, QObject* parent = nullptr);
    ~ReconnectingSocket() override;

    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    int attempts() const { return policy_.attempts(); }
    // "HOST:PORT"
    QString where() const { return host_ + u':' + QString::number(port_); }
    // What the window shows: connected to what, or why not.
    QString status() const { return QString::fromStdString(policy_.status()); }
    // Why the last attempt or connection ended; none while connected or
    // before the first attempt has ended.
    const std::optional<ConnectionFailure>& lastEnd() const { return lastEnd_; }
    // How long an attempt may take, name lookup included (tests shorten it).
    void setConnectTimeout(int milliseconds) { connectTimeout_.setInterval(milliseconds); }

    // The first block of a stream arrived on this connection (the policy's
    // streamStarted()).
    void streamStarted() { tell(policy_.streamStarted()); }

    // Ends the connection for the reason given (shown as why it is not
    // connected); the next attempt follows as after any other end.
    void drop(const ConnectionFailure& why);

    // Writes the bytes at once; while not connected they are dropped (the
    // next connection starts with the greeting instead), and this is false.
    bool send(std::string_view bytes);

signals:
    // A connection is up; whatever it needs first is sent from here.
    void connected();
    // The connection, or the attempt, is over.
    void disconnected();
    // Bytes the server sent, as they arrive.
    void received(const QByteArray& bytes);
    void statusChanged(const QString& status);

private:
    void attempt();
    void giveUpAttempt();
    void onStateChanged(QAbstractSocket::SocketState state);
    void tell(bool changed);

    QString host_;
    quint16 port_;
    ReconnectPolicy policy_;
    QTcpSocket socket_;
    QTimer retry_;
    QTimer connectTimeout_;
    std::optional<ConnectionFailure> failure_; // why the last attempt or connection ended
    std::optional<ConnectionFailure> lastEnd_; // as told to the policy
};

} // namespace tankduel
