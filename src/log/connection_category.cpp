#include "src/log/connection_category.h"

#include <QLoggingCategory>

#include <sys/socket.h>
#include <system_error>

namespace tankduel {

namespace {

Q_LOGGING_CATEGORY(lcConnections, "tankduel.connections", QtFatalMsg)

void writeLine(const std::string& line) {
    qCInfo(lcConnections, "%s", line.c_str());
}

} // namespace

ConnectionCategoryLog::ConnectionCategoryLog(TcpServer& listener) {
    if (!lcConnections().isInfoEnabled())
        return;
    try {
        log_ = std::make_unique<ConnectionLog>(writeLine);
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
