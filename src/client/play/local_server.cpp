#include "src/client/play/local_server.h"

#include "src/client/process/stop_request.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTcpSocket>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tankduel {

namespace {

// What tankduel-server writes when its game port is taken.
constexpr QLatin1String kBindFailure("Could not bind socket");

} // namespace

LocalServerSettings serverBesideThisProgram(quint16 watchPort) {
    LocalServerSettings settings;
    settings.program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tankduel-server"));
    settings.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    settings.environment.insert(QStringLiteral("TANKDUEL_WATCH_PORT"), QString::number(watchPort));
    return settings;
}

QString defaultLockPath(quint16 gamePort) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
#ifdef _WIN32
    // Both folders are the user's own there.
    return QDir(folder).filePath(QStringLiteral("tankduel-play-%1.lock").arg(gamePort));
#else
    return QDir(folder).filePath(QStringLiteral("tankduel-play-%1-%2.lock").arg(::getuid()).arg(gamePort));
#endif
}

bool answers(const QString& host, quint16 port, int milliseconds) {
    QTcpSocket socket;
    socket.connectToHost(host, port);
    const bool connected = socket.waitForConnected(milliseconds);
    socket.abort();
    return connected;
}

LocalServer::LocalServer(LocalServerSettings settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    if (settings_.lockPath.isEmpty())
        settings_.lockPath = defaultLockPath(settings_.gamePort);
    connect(&child_, &ChildProcess::errorLine, this, &LocalServer::onErrorLine);
    connect(&child_, &ChildProcess::ended, this, [this](int status) {
        if (!startedHere_)
            return;
        startedHere_ = false;
        if (!bindFailed_)
            problem_ =
                QCoreApplication::translate("LocalServer", "the server started for this window ended (status %1)")
                    .arg(status);
        emit changed();
    });
}

LocalServer::~LocalServer() {
    stop();
}

LocalServer::Outcome LocalServer::ensure() {
    QLockFile lock(settings_.lockPath);
    lock.setStaleLockTime(0); // held only while a window starts a server; a dead holder's lock is stale
    // Without the lock (a folder that cannot be written) the start goes on unguarded.
    lock.tryLock(settings_.readyMilliseconds);
    if (answers(settings_.host, settings_.gamePort))
        return Outcome::AlreadyThere;
    if (!startChild())
        return bindFailed_ ? Outcome::AlreadyThere : Outcome::Failed;
    return Outcome::Started;
}

bool LocalServer::restart() {
    stop();
    QLockFile lock(settings_.lockPath);
    lock.setStaleLockTime(0);
    lock.tryLock(settings_.readyMilliseconds);
    return startChild();
}

bool LocalServer::startChild() {
    startedHere_ = false;
    bindFailed_ = false;
    problem_.clear();
    QString why;
    if (!child_.start(settings_.program, settings_.arguments, settings_.environment, &why)) {
        problem_ = QCoreApplication::translate("LocalServer", "cannot start %1: %2").arg(settings_.program, why);
        return false;
    }
    startedHere_ = true;
    const QDeadlineTimer deadline(settings_.readyMilliseconds);
    while (!deadline.hasExpired() && !stopRequested.load()) {
        // The child's own lines first: a bind failure shows there before the
        // port answers (another server's).
        child_.poll(20);
        if (bindFailed_)
            return false;
        if (!child_.running()) {
            startedHere_ = false;
            if (problem_.isEmpty())
                problem_ =
                    QCoreApplication::translate("LocalServer", "the server started for this window ended (status %1)")
                        .arg(child_.endStatus());
            return false;
        }
        if (answers(settings_.host, settings_.gamePort, 200)) {
            // A bind failure may be written right after another server's
            // port answered: take what the child said meanwhile.
            child_.poll(0);
            return !bindFailed_;
        }
    }
    problem_ =
        stopRequested.load()
            ? QCoreApplication::translate("LocalServer", "stopped while the server was starting")
            : QCoreApplication::translate("LocalServer", "the server started for this window did not answer on port %1")
                  .arg(settings_.gamePort);
    stop();
    return false;
}

void LocalServer::stop() {
    startedHere_ = false;
    child_.stop();
}

void LocalServer::onErrorLine(const QString& line) {
    const QString name = QFileInfo(settings_.program).fileName();
    if (line.startsWith(name + QLatin1Char(':')))
        emit serverSaid(line);
    if (!line.contains(kBindFailure) || bindFailed_)
        return;
    // Another server has the port: end the child, whose error box would
    // wait unseen, and use that one.
    bindFailed_ = true;
    const bool wasStarted = startedHere_;
    stop();
    problem_ =
        QCoreApplication::translate("LocalServer", "another server came up on port %1 meanwhile; this window uses it")
            .arg(settings_.gamePort);
    if (wasStarted)
        emit changed();
}

} // namespace tankduel
