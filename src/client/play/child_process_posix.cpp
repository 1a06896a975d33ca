// ChildProcess on POSIX systems (Linux): QProcess, with the child in a
// process group of its own, its signals as a new program expects them, and
// SIGTERM from the system should this process die without ending it.

#include "src/client/play/child_process.h"

#include <csignal>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tankduel {

namespace {

// Runs in the child between fork and exec: async-signal-safe calls only.
void prepareChild(pid_t parent) {
    ::setpgid(0, 0);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT})
        ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef __linux__
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent died before the request took: no signal will come.
    if (::getppid() != parent)
        ::_exit(1);
#else
    (void)parent;
#endif
}

} // namespace

ChildProcess::ChildProcess(QObject* parent) : QObject(parent) {
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setReadChannel(QProcess::StandardError);
    connect(&process_, &QProcess::readyReadStandardError, this, &ChildProcess::readErrors);
    connect(&process_, &QProcess::finished, this, &ChildProcess::onFinished);
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                         QString* why) {
    stop();
    pending_.clear();
    endStatus_ = 0;
    const pid_t parent = ::getpid();
    process_.setChildProcessModifier([parent] { prepareChild(parent); });
    process_.setProcessEnvironment(environment);
    process_.start(program, arguments);
    if (process_.waitForStarted(-1))
        return true;
    if (why)
        *why = process_.errorString();
    return false;
}

bool ChildProcess::poll(int milliseconds) {
    if (!running())
        return false;
    if (process_.waitForReadyRead(milliseconds))
        readErrors();
    return running();
}

void ChildProcess::readErrors() {
    pending_ += process_.readAllStandardError();
    for (qsizetype end; (end = pending_.indexOf('\n')) >= 0;) {
        const QString line = QString::fromLocal8Bit(pending_.left(end));
        pending_.remove(0, end + 1);
        emit errorLine(line);
    }
}

void ChildProcess::stop(int milliseconds) {
    if (!running())
        return;
    stopping_ = true;
    process_.terminate(); // SIGTERM
    if (!process_.waitForFinished(milliseconds)) {
        process_.kill();
        process_.waitForFinished(-1);
    }
    stopping_ = false;
}

void ChildProcess::onFinished(int exitCode, QProcess::ExitStatus status) {
    readErrors();
    endStatus_ = status == QProcess::NormalExit ? exitCode : 128 + exitCode;
    if (!stopping_)
        emit ended(endStatus_);
}

} // namespace tankduel
