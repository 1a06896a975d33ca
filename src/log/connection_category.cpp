#include "src/log/connection_category.h"

#include "src/feed/socket_api.h"
#include "src/log/writable_wait.h"

#include <QLoggingCategory>

#include <cstdio>
#include <system_error>

namespace tankduel {

namespace {

Q_LOGGING_CATEGORY(lcConnections, "tankduel.connections", QtFatalMsg)

// A line through Qt's message handler, once stderr can take it without
// blocking. False when it cannot (stderr in error, or given up on at exit),
// or when the default handler's write to stderr failed (a full disk).
bool writeLine(WritableWait& stderrReady, const std::string& line) {
    if (!stderrReady.wait())
        return false;
    std::clearerr(stderr);
    qCInfo(lcConnections, "%s", line.c_str());
    return !std::ferror(stderr);
}

} // namespace

ConnectionCategoryLog::ConnectionCategoryLog(TcpServer& listener) {
    if (!lcConnections().isInfoEnabled())
        return;
    try {
        stderrReady_ = std::make_unique<WritableWait>(fileno(stderr));
        WritableWait* ready = stderrReady_.get();
        log_ = std::make_unique<ConnectionLog>([ready](const std::string& line) { return writeLine(*ready, line); },
                                               ConnectionLog::Clock(), ConnectionLog::kQueueEnds,
                                               [ready] { ready->giveUp(); });
    } catch (const std::system_error& failure) {
        // Asked for, but it cannot run: say so once, and serve without it.
        qCInfo(lcConnections, "connection ends not logged: %s", failure.what());
        return;
    }
    listener.OnConnectionEnd = [log = log_.get()](const ConnectionEnd& end) { log->push(end); };
}

ConnectionCategoryLog::~ConnectionCategoryLog() = default;

void ConnectionCategoryLog::listening(const TcpServer& listener, const UserDecimalSeparator& decimalSymbol) {
    if (log_)
        log_->listening({listener.boundPort(AF_INET), listener.boundPort(AF_INET6), decimalSymbol});
}

} // namespace tankduel
