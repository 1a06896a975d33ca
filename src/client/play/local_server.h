#pragma once
// The server a play window starts for itself when none runs on this
// computer: reusable by any window that needs a local match (a computer
// opponent too).
//
// ensure() takes the per-user lock (one lock file per game port, in the
// user's runtime folder), asks the game port whether a server answers, and
// when none does starts the server program as a child (child_process.h) and
// waits, the lock still held, until the game port answers. So two windows
// started at once start one server: the second finds the first one's. A
// server that was already running is used and never stopped.
//
// A child that cannot bind (another server came up meanwhile: its error box
// would wait unseen on the offscreen platform) is ended with SIGTERM, and
// the running server used; so is one that says so after ensure() returned
// (changed() tells). The child is stopped (SIGTERM, then a wait for its end)
// by stop(), by restart() before it starts again, and when this object goes.
// UI thread only; ensure() and restart() wait without running the event
// loop, at most readyMilliseconds, and give up early on a stop request
// (Ctrl+C, SIGTERM: stop_request.h).

#include "src/client/play/child_process.h"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tankduel {

struct LocalServerSettings {
    QString program;       // the server to start
    QStringList arguments; // its arguments
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString host = QStringLiteral("localhost");
    quint16 gamePort = 1234; // where it answers once it runs
    QString lockPath;        // the per-user lock; defaultLockPath() when empty
    int readyMilliseconds = 15000;
};

// The tankduel-server beside this program, on Qt's offscreen platform, with
// its watch stream on `watchPort` (TANKDUEL_WATCH_PORT).
LocalServerSettings serverBesideThisProgram(quint16 watchPort);

// The lock file of the game port, in the user's runtime folder.
QString defaultLockPath(quint16 gamePort);

// Whether something accepts a connection on host:port, within `milliseconds`.
bool answers(const QString& host, quint16 port, int milliseconds = 1000);

class LocalServer : public QObject {
    Q_OBJECT
public:
    explicit LocalServer(LocalServerSettings settings, QObject* parent = nullptr);
    ~LocalServer() override; // stop()

    enum class Outcome {
        Started,      // a child of this object serves the game port
        AlreadyThere, // another server answered: used, never stopped
        Failed,       // the child could not be started, or ended, or did not answer in time
    };
    // See above. Once per object; restart() starts it again.
    Outcome ensure();
    // Stops the child, if any, and starts it again under the lock, waiting
    // until the game port answers; false when that failed (why: problem()).
    // Only for a server this object started.
    bool restart();
    // Ends the child: SIGTERM, then waits for it.
    void stop();

    // A child of this object runs the server now.
    bool startedHere() const { return startedHere_ && child_.running(); }
    qint64 childId() const { return child_.id(); }
    // Why the last start failed, or how the child ended; empty when none did.
    const QString& problem() const { return problem_; }
    const LocalServerSettings& settings() const { return settings_; }

signals:
    // The child could not bind after all (the running server is used now),
    // or ended by itself.
    void changed();
    // A line the child wrote to stderr that starts with its program's name
    // (its own messages; Qt's and the platform's chatter stays out).
    void serverSaid(const QString& line);

private:
    bool startChild();
    void onErrorLine(const QString& line);

    LocalServerSettings settings_;
    ChildProcess child_;
    bool startedHere_ = false;
    bool bindFailed_ = false;
    QString problem_;
};

} // namespace tankduel
