#pragma once
// A program run as this process's child: the server a play window starts
// for itself. The one place that knows how a child is started and ended on
// this system: child_process.cpp holds what every system shares,
// child_process_posix.cpp and child_process_windows.cpp what differs.
//
// The child is apart from this process's terminal (Ctrl+C there reaches
// this process, which ends the child itself) and ends when this process
// dies without ending it. On POSIX systems it runs in a process group of its
// own with the default signal dispositions and no blocked signals, and the
// system sends it SIGTERM (Linux); on Windows it runs in a console process
// group of its own and in a job that ends with this process. stop() asks it
// to end (SIGTERM; Ctrl+Break on Windows) and waits for its end; only a
// child that outlives the wait is killed. Nothing it writes to standard
// output is kept; each line it writes to stderr is handed on. UI thread only.

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace tankduel {

class ChildProcess : public QObject {
    Q_OBJECT
public:
    explicit ChildProcess(QObject* parent = nullptr);
    ~ChildProcess() override; // stop()

    // Starts the program; false when it could not be started (`why` says why).
    // A child still running is stopped first.
    bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               QString* why = nullptr);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The child's process id while it runs, else 0.
    qint64 id() const { return running() ? process_.processId() : 0; }
    // How it ended last: its exit status, or 128 + the signal that ended it
    // (POSIX).
    int endStatus() const { return endStatus_; }

    // Waits up to `milliseconds` for a line on its stderr or its end, handing
    // on each whole line (errorLine) as it comes; false once it has ended.
    bool poll(int milliseconds);

    // Asks it to end and waits for it, at most `milliseconds`,
    // then kills it. Returns at once when it is not running. `ended` is not
    // emitted for a stop.
    void stop(int milliseconds = 5000);

signals:
    // A whole line (without its LF) it wrote to stderr.
    void errorLine(const QString& line);
    // It ended by itself (not by stop()).
    void ended(int status);

private:
    void readErrors();
    void onFinished(int exitCode, QProcess::ExitStatus status);
    // Per system: how the child is made before it runs and held after it
    // started (false: it could not be, and is killed), asked to end, and
    // what its end is told as.
    void prepareStart();
    bool holdStarted(QString* why);
    void askToEnd();
    static int statusOf(int exitCode, QProcess::ExitStatus status);

    QProcess process_;
    std::shared_ptr<void> job_; // Windows: the job the child runs in
    void* startedAs_ = nullptr; // Windows: QProcess's PROCESS_INFORMATION of the child, while starting
    QByteArray pending_;        // stderr bytes after the last LF
    bool stopping_ = false;
    int endStatus_ = 0;
};

} // namespace tankduel
