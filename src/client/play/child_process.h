#pragma once
// A program run as this process's child: the server a play window starts
// for itself. The one place that knows how a child is started and ended on
// this system (child_process_posix.cpp; a Windows twin would be
// child_process_windows.cpp behind the same class).
//
// On POSIX systems the child runs in a process group of its own (Ctrl+C in
// the terminal reaches this process, which ends the child itself), with the
// default signal dispositions and no blocked signals, and is sent SIGTERM by
// the system if this process dies without ending it (Linux). stop() sends
// SIGTERM and waits for its end; only a child that outlives the wait is
// killed. Nothing it writes to standard output is kept; each line it writes
// to stderr is handed on. UI thread only.

#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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
    // How it ended last: its exit status, or 128 + the signal that ended it.
    int endStatus() const { return endStatus_; }

    // Waits up to `milliseconds` for a line on its stderr or its end, handing
    // on each whole line (errorLine) as it comes; false once it has ended.
    bool poll(int milliseconds);

    // Asks it to end (SIGTERM) and waits for it, at most `milliseconds`,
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

    QProcess process_;
    QByteArray pending_; // stderr bytes after the last LF
    bool stopping_ = false;
    int endStatus_ = 0;
};

} // namespace tankduel
