#include "src/client/play/play_connection.h"

namespace tankduel {

PlayConnection::PlayConnection(QString host, quint16 port, QObject* parent)
    : QObject(parent), host_(std::move(host)), port_(port), socket_(this), retry_(this) {
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &PlayConnection::attempt);
    connect(&socket_, &QAbstractSocket::errorOccurred, this, [this] { lastError_ = socket_.errorString(); });
    connect(&socket_, &QAbstractSocket::stateChanged, this, &PlayConnection::onStateChanged);
    status_ = QStringLiteral("Not connected yet: about to connect to %1:%2").arg(host_).arg(port_);
    QTimer::singleShot(0, this, &PlayConnection::attempt);
}

PlayConnection::~PlayConnection() {
    // The socket's own destructor closes it and reports the change, after
    // the retry timer is gone.
    disconnect(&socket_, nullptr, this, nullptr);
}

void PlayConnection::attempt() {
    if (socket_.state() != QAbstractSocket::UnconnectedState)
        return;
    ++attempts_;
    lastError_.clear();
    socket_.connectToHost(host_, port_);
}

void PlayConnection::onStateChanged(QAbstractSocket::SocketState state) {
    const QString server = QStringLiteral("%1:%2").arg(host_).arg(port_);
    switch (state) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
        // A retry keeps the reason of the last failure in view until it succeeds.
        if (attempts_ == 1)
            setStatus(QStringLiteral("Connecting to %1...").arg(server));
        break;
    case QAbstractSocket::ConnectedState:
        // Lines go out as soon as they are written, not gathered for later.
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        setStatus(QStringLiteral("Connected to %1").arg(server));
        emit connected();
        break;
    case QAbstractSocket::UnconnectedState:
        setStatus(QStringLiteral("Not connected to %1 (%2); trying again every second")
                      .arg(server, lastError_.isEmpty() ? QStringLiteral("closed") : lastError_));
        retry_.start();
        break;
    default:
        break;
    }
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
