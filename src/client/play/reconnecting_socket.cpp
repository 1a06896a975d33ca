/*
 * Keeps one TCP socket to host:port connected again after every end. attempt() first runs on the
 * event loop's next turn after construction; a connect timeout aborts an attempt that hangs, and
 * each fall back to the unconnected state starts the single-shot retry timer that calls attempt()
 * again. Socket errors become ConnectionFailure reasons held in failure_ until the end is settled,
 * then go to ReconnectPolicy, which decides the status text; statusChanged fires only when the
 * policy reports a change. Bytes read pass straight on through received(), and send() writes and
 * flushes only while connected.
 */
#include "src/client/play/reconnecting_socket.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

#include <chrono>

namespace tankduel {

ConnectionFailure socketFailure(QAbstractSocket::SocketError error, const QString& errorString) {
    using enum ConnectionFailure::Reason;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return {Refused, errorString.toStdString()};
    case QAbstractSocket::HostNotFoundError:
        return {HostNotFound, errorString.toStdString()};
    case QAbstractSocket::SocketTimeoutError:
        return {TimedOut, errorString.toStdString()};
    case QAbstractSocket::RemoteHostClosedError:
        return {ClosedByServer, errorString.toStdString()};
    default:
        return {Other, errorString.toStdString()};
    }
}

// A host is this computer when it is localhost or under .localhost, when a name that is no address
// equals the local host name, or when an address is loopback or belongs to one of the machine's
// interfaces.
bool isThisComputer(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
        host.endsWith(QStringLiteral(".localhost"), Qt::CaseInsensitive))
        return true;
    const QHostAddress address(host);
    if (address.isNull())
        return host.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0;
    return address.isLoopback() || QNetworkInterface::allAddresses().contains(address);
}

ReconnectingSocket::ReconnectingSocket(const QString& host, quint16 port, ReconnectPolicy::Link link, QObject* parent)
    : QObject(parent), host_(host), port_(port),
      policy_(host.toStdString(), port, link, ReconnectPolicy::Voice::Window), socket_(this), retry_(this),
      connectTimeout_(this) {
    policy_.setHostIsHere([host] { return isThisComputer(host); });
    retry_.setSingleShot(true);
    retry_.setInterval(std::chrono::milliseconds(ReconnectPolicy::kRetry));
    connect(&retry_, &QTimer::timeout, this, &ReconnectingSocket::attempt);
    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(std::chrono::milliseconds(ReconnectPolicy::kConnectTimeout));
    connect(&connectTimeout_, &QTimer::timeout, this, &ReconnectingSocket::giveUpAttempt);
    connect(&socket_, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { failure_ = socketFailure(error, socket_.errorString()); });
    connect(&socket_, &QAbstractSocket::stateChanged, this, &ReconnectingSocket::onStateChanged);
    connect(&socket_, &QIODevice::readyRead, this, [this] {
        if (const QByteArray bytes = socket_.readAll(); !bytes.isEmpty())
            emit received(bytes);
    });
    QTimer::singleShot(0, this, &ReconnectingSocket::attempt);
}

ReconnectingSocket::~ReconnectingSocket() {
    // The socket's own destructor closes it and reports the change, after
    // the timers are gone.
    disconnect(&socket_, nullptr, this, nullptr);
}

// On an unconnected socket nothing changes, so failure_ keeps its earlier reason; otherwise the
// given reason is what the coming end reports.
void ReconnectingSocket::drop(const ConnectionFailure& why) {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return;
    failure_ = why;
    socket_.abort(); // reports the unconnected state, which schedules the next attempt
}

void ReconnectingSocket::attempt() {
    // A retry firing while a connection is up or underway leaves the socket alone.
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        return;
    failure_.reset();
    tell(policy_.attemptStarted());
    connectTimeout_.start();
    socket_.connectToHost(host_, port_);
}

void ReconnectingSocket::giveUpAttempt() {
    // Only an attempt still looking up or connecting is aborted; a timeout arriving after the
    // socket connected or already fell back does nothing.
    if (socket_.state() == QAbstractSocket::ConnectedState || socket_.state() == QAbstractSocket::UnconnectedState)
        return;
    failure_ = ConnectionFailure{ConnectionFailure::Reason::TimedOut, {}};
    socket_.abort(); // reports the unconnected state, which schedules the next attempt
}

void ReconnectingSocket::onStateChanged(QAbstractSocket::SocketState state) {
    switch (state) {
    case QAbstractSocket::ConnectedState:
        connectTimeout_.stop();
        lastEnd_.reset();
        // Lines go out as soon as they are written, not gathered for later.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        tell(policy_.connected());
        emit connected();
        break;
    case QAbstractSocket::UnconnectedState:
        connectTimeout_.stop();
        retry_.start();
        // Qt reports a failed attempt's error after this change, a lost
        // connection's before it: the reason is known once both are in.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // With no error recorded, a default ConnectionFailure stands as the reason.
                lastEnd_ = failure_.value_or(ConnectionFailure{});
                tell(policy_.ended(*lastEnd_));
            },
            Qt::QueuedConnection);
        emit disconnected();
        break;
    default:
        break;
    }
}

void ReconnectingSocket::tell(bool changed) {
    if (changed)
        emit statusChanged(status());
}

bool ReconnectingSocket::send(std::string_view bytes) {
    if (!isConnected())
        return false;
    // Empty bytes still count as sent while connected; only a missing connection gives false.
    if (bytes.empty())
        return true;
    socket_.write(bytes.data(), qint64(bytes.size()));
    // Hands the bytes to the system now rather than when the event loop next runs.
    socket_.flush();
    return true;
}

} // namespace tankduel
