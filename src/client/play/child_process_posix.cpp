// ChildProcess on POSIX systems (Linux): the child in a process group of
// its own, its signals as a new program expects them, and SIGTERM from the
// system should this process die without ending it.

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

void ChildProcess::prepareStart() {
    const pid_t parent = ::getpid();
    process_.setChildProcessModifier([parent] { prepareChild(parent); });
}

bool ChildProcess::holdStarted(QString*) {
    return true;
}

void ChildProcess::askToEnd() {
    process_.terminate(); // SIGTERM
}

int ChildProcess::statusOf(int exitCode, QProcess::ExitStatus status) {
    return status == QProcess::NormalExit ? exitCode : 128 + exitCode;
}

} // namespace tankduel
