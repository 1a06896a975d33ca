#include "src/client/play/play_connection.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace tankduel {

QString connectionFailure(QAbstractSocket::SocketError error, const QString& errorString) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("host not found");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("timed out");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("closed by the server");
    default:
        return errorString.isEmpty() ? QStringLiteral("closed") : errorString;
    }
}

bool isThisComputer(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
        host.endsWith(QStringLiteral(".localhost"), Qt::CaseInsensitive))
        return true;
    const QHostAddress address(host);
    if (address.isNull())
        return host.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0;
    return address.isLoopback() || QNetworkInterface::allAddresses().contains(address);
}

PlayConnection::PlayConnection(QString host, quint16 port, QObject* parent)
    : QObject(parent), host_(std::move(host)), port_(port), socket_(this), retry_(this), connectTimeout_(this) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &PlayConnection::attempt);
    connectTimeout_.setSingleShot(true);
    connectTimeout_.setInterval(kConnectTimeoutMilliseconds);
    connect(&connectTimeout_, &QTimer::timeout, this, &PlayConnection::giveUpAttempt);
    connect(&socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        failure_ = connectionFailure(error, socket_.errorString());
        refused_ = error == QAbstractSocket::ConnectionRefusedError;
    });
    connect(&socket_, &QAbstractSocket::stateChanged, this, &PlayConnection::onStateChanged);
    connect(&socket_, &QIODevice::readyRead, this, [this] {
        if (const QByteArray bytes = socket_.readAll(); !bytes.isEmpty())
            emit received(bytes);
    });
    status_ = QStringLiteral("Not connected yet: about to connect to %1:%2").arg(host_).arg(port_);
    QTimer::singleShot(0, this, &PlayConnection::attempt);
}

PlayConnection::~PlayConnection() {
    // The socket's own destructor closes it and reports the change, after
    // the timers are gone.
    disconnect(&socket_, nullptr, this, nullptr);
}

void PlayConnection::describeAs(const QString& name, const QString& refusedHint) {
    name_ = name;
    refusedHint_ = refusedHint;
    if (attempts_ == 0)
        status_ = named(QStringLiteral("Not connected yet: about to connect to %1:%2").arg(host_).arg(port_));
}

void PlayConnection::drop(const QString& reason) {
    if (socket_.state() == QAbstractSocket::UnconnectedState)
        return;
    failure_ = reason;
    refused_ = false;
    socket_.abort(); // reports the unconnected state, which schedules the next attempt
}

void PlayConnection::attempt() {
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        return;
    ++attempts_;
    failure_.clear();
    refused_ = false;
    connectTimeout_.start();
    socket_.connectToHost(host_, port_);
}

void PlayConnection::giveUpAttempt() {
    if (socket_.state() == QAbstractSocket::ConnectedState || socket_.state() == QAbstractSocket::UnconnectedState)
        return;
    failure_ = QStringLiteral("timed out");
    refused_ = false;
    socket_.abort(); // reports the unconnected state, which schedules the next attempt
}

void PlayConnection::onStateChanged(QAbstractSocket::SocketState state) {
    const QString server = QStringLiteral("%1:%2").arg(host_).arg(port_);
    switch (state) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // A retry keeps the reason of the last failure in view until it succeeds.
        if (attempts_ == 1)
            setStatus(named(QStringLiteral("Connecting to %1...").arg(server)));
        break;
    case QAbstractSocket::ConnectedState:
        connectTimeout_.stop();
        // Lines go out as soon as they are written, not gathered for later.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        setStatus(named(QStringLiteral("Connected to %1").arg(server)));
        emit connected();
        break;
    case QAbstractSocket::UnconnectedState:
        connectTimeout_.stop();
        retry_.start();
        // Qt reports a failed attempt's error after this change, a lost
        // connection's before it: the reason is known once both are in.
        QMetaObject::invokeMethod(
            this, [this] { setStatus(notConnectedText()); }, Qt::QueuedConnection);
        emit disconnected();
        break;
    default:
        break;
    }
}

QString PlayConnection::notConnectedText() const {
    QString text = QStringLiteral("Not connected to %1:%2: %3")
                       .arg(host_)
                       .arg(port_)
                       .arg(failure_.isEmpty() ? QStringLiteral("closed") : failure_);
    // Nothing listens on that port here: the usual cause is a server not
    // started yet.
    if (refused_ && isThisComputer(host_))
        text += QStringLiteral("; ") + refusedHint_;
    return named(text + QStringLiteral(". Trying again every second."));
}

QString PlayConnection::named(const QString& text) const {
    return name_.isEmpty() ? text : name_ + QStringLiteral(": ") + text;
}

bool PlayConnection::send(std::string_view bytes) {
    if (!isConnected())
        return false;
    if (bytes.empty())
        return true;
    socket_.write(bytes.data(), qint64(bytes.size()));
    // Hands the bytes to the system now rather than when the event loop next runs.
    socket_.flush();
    return true;
}

void PlayConnection::setStatus(QString status) {
    if (status == status_)
        return;
    status_ = std::move(status);
    emit statusChanged(status_);
}

} // namespace tankduel
