// ChildProcess on Windows: the child starts suspended in a console process
// group of its own, joins a job that the system ends when this process's
// last handle to it closes (its death included), and only then runs; it is
// asked to end with Ctrl+Break, which the server takes as it takes SIGTERM.

#include "src/client/play/child_process.h"

#include <windows.h>

namespace tankduel {

namespace {

HANDLE newJob() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

QString lastError() {
    return QStringLiteral("error %1").arg(GetLastError());
}

} // namespace

void ChildProcess::prepareStart() {
    startedAs_ = nullptr;
    process_.setCreateProcessArgumentsModifier([this](QProcess::CreateProcessArguments* arguments) {
        arguments->flags |= CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED;
        // Filled by the start; QProcess keeps it while the child runs.
        startedAs_ = arguments->processInformation;
    });
}

bool ChildProcess::holdStarted(QString* why) {
    const auto* child = static_cast<PROCESS_INFORMATION*>(startedAs_);
    startedAs_ = nullptr;
    if (!job_) {
        if (HANDLE job = newJob())
            job_.reset(job, CloseHandle);
    }
    bool held = job_ && child && AssignProcessToJobObject(job_.get(), child->hProcess);
    if (held && ResumeThread(child->hThread) == DWORD(-1))
        held = false;
    if (!held && why)
        *why = QStringLiteral("cannot run it as this window's child (%1)").arg(lastError());
    return held;
}

void ChildProcess::askToEnd() {
    // Without a console shared with the child, the window's close message.
    if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, DWORD(process_.processId())))
        process_.terminate();
}

int ChildProcess::statusOf(int exitCode, QProcess::ExitStatus) {
    return exitCode;
}

} // namespace tankduel
