#pragma once
// The play window's connection to the server: one TCP connection that comes
// back by itself. When it closes or cannot be made, another attempt follows a
// second later, for as long as the window is open; a refused or lost
// connection is a state shown in the window, never an error.
//
// Lives on the UI thread. Name lookup and connecting run inside the event
// loop (QTcpSocket's own), so the window never waits for either.

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

#include <string_view>

namespace tankduel {

class PlayConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kRetryMilliseconds = 1000;

    // Starts the first attempt once the event loop runs.
    PlayConnection(QString host, quint16 port, QObject* parent = nullptr);
    ~PlayConnection() override;

    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    // Attempts begun so far, the first included.
    int attempts() const { return attempts_; }
    // What the window shows: connected to what, or why not.
    QString status() const { return status_; }

    // Writes the bytes at once; while not connected they are dropped (the
    // next connection starts with the greeting instead), and this is false.
    bool send(std::string_view bytes);

signals:
    // A connection is up; whatever it needs first is sent from here.
    void connected();
    void statusChanged(const QString& status);

private:
    void attempt();
    void onStateChanged(QAbstractSocket::SocketState state);
    void setStatus(QString status);

    QString host_;
    quint16 port_;
    QTcpSocket socket_;
    QTimer retry_;
    QString lastError_;
    QString status_;
    int attempts_ = 0;
};

} // namespace tankduel
