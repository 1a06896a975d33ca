#pragma once
// The play window's connection to the server: one TCP connection that comes
// back by itself. When it closes or cannot be made, another attempt follows a
// second later, for as long as the window is open; a refused or lost
// connection is a state shown in the window, never an error. The state says
// why: refused (on this computer: start the server), host not found, timed
// out, closed by the server.
//
// Lives on the UI thread. Name lookup and connecting run inside the event
// loop (QTcpSocket's own), so the window never waits for either.

#include <QAbstractSocket>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <string_view>

namespace tankduel {

// Why a connection failed or ended, in a few words ("refused", "host not
// found", "timed out", "closed by the server"); Qt's own text for the rest.
QString connectionFailure(QAbstractSocket::SocketError error, const QString& errorString);

// Whether the name or address is this computer's: localhost, a loopback
// address, this machine's name or one of its addresses. Looks nothing up.
bool isThisComputer(const QString& host);

class PlayConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMilliseconds = 1000;
    // A server that neither answers nor refuses (a lost packet, a dropping
    // firewall) would otherwise hold an attempt for the system's two minutes.
    static constexpr int kConnectTimeoutMilliseconds = 5000;

    // Starts the first attempt once the event loop runs.
    PlayConnection(QString host, quint16 port, QObject* parent = nullptr);
    ~PlayConnection() override;

    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // Attempts begun so far, the first included.
    int attempts() const { return attempts_; }
    // What the window shows: connected to what, or why not.
    QString status() const { return status_; }
    // How long an attempt may take, name lookup included (tests shorten it).
    void setConnectTimeout(int milliseconds) { connectTimeout_.setInterval(milliseconds); }
    // What the status calls this connection ("Watch stream: Connected to
    // ..."; by default nothing), and the hint after a refusal on this
    // computer. Set them before the event loop runs.
    void describeAs(const QString& name, const QString& refusedHint);

    // Ends the connection for the reason given (shown as why it is not
    // connected); the next attempt follows a second later.
    void drop(const QString& reason);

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
    QString notConnectedText() const;
    QString named(const QString& text) const;
    void setStatus(QString status);

    QString host_;
    quint16 port_;
    QTcpSocket socket_;
    QTimer retry_;
    QTimer connectTimeout_;
    QString failure_; // why the last attempt or connection ended
    bool refused_ = false;
    QString status_;
    QString name_;
    QString refusedHint_ = QStringLiteral("start tankduel-server on this computer");
    int attempts_ = 0;
};

} // namespace tankduel
