/*
 * Runs a child with stdin and stdout on the null device and hands on its stderr line by line.
 * start() stops any previous child and resets the buffer and status. It calls the per-system
 * prepareStart() before launching, and holdStarted() after the launch. The stopping_ flag keeps
 * ended from being emitted for a child this object ends itself.
 */
#include "src/client/play/child_process.h"

namespace tankduel {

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
    prepareStart();
    process_.setProcessEnvironment(environment);
    process_.start(program, arguments);
    // A wait of -1 has no time limit.
    if (!process_.waitForStarted(-1)) {
        if (why)
            *why = process_.errorString();
        return false;
    }
    if (holdStarted(why))
        return true;
    // A child that could not be held is killed; stopping_ makes onFinished skip ended for it.
    stopping_ = true;
    process_.kill();
    process_.waitForFinished(-1);
    stopping_ = false;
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
    // Splits off each complete line; bytes after the last LF wait in pending_ for more.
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
    askToEnd();
    if (!process_.waitForFinished(milliseconds)) {
        process_.kill();
        process_.waitForFinished(-1);
    }
    stopping_ = false;
}

void ChildProcess::onFinished(int exitCode, QProcess::ExitStatus status) {
    // Reads what is left first, so the last lines come out before ended; a final fragment without
    // an LF stays in pending_ until the next start() clears it.
    readErrors();
    endStatus_ = statusOf(exitCode, status);
    if (!stopping_)
        emit ended(endStatus_);
}

} // namespace tankduel
