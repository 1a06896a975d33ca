#pragma once
// The server's log of connection ends, written to the Qt logging category
// "tankduel.connections". The category is off (its default level is
// QtFatalMsg) unless the user's logging rules turn it on, for instance
// QT_LOGGING_RULES='tankduel.connections=true' (or .info=true). Its lines
// are info messages: under Qt's default message pattern each reads
// "tankduel.connections: TEXT" on stderr. A line is written only once stderr
// can take it without blocking; at exit, one that cannot be written within
// ConnectionLog::kExitPatience is dropped, so a stderr that nobody reads
// never holds the server's end.

#include "src/feed/decimal_separator.h"
#include "src/feed/tcp_server.h"
#include "src/log/connection_log.h"
#include "src/log/writable_wait.h"

#include <memory>

namespace tankduel {

class ConnectionCategoryLog {
public:
    // On the UI thread, once the application object exists (it reads the
    // rules) and before the listener is activated. With the category off it
    // does nothing at all: no thread, no callback on the listener. On, it
    // starts the log's thread and has the listener push each end to it.
    explicit ConnectionCategoryLog(TcpServer& listener);
    // Writes what is still queued, then the last summary. Destroy it after
    // the listener's deactivation, whose ends it then writes too.
    ~ConnectionCategoryLog();
    ConnectionCategoryLog(const ConnectionCategoryLog&) = delete;
    ConnectionCategoryLog& operator=(const ConnectionCategoryLog&) = delete;

    bool enabled() const { return log_ != nullptr; }
    // The listener is active: its line, naming its ports and the decimal
    // symbol with where it came from, goes first.
    void listening(const TcpServer& listener, const UserDecimalSeparator& decimalSymbol);

private:
    std::unique_ptr<WritableWait> stderrReady_;
    std::unique_ptr<ConnectionLog> log_; // after stderrReady_: its thread waits on it
};

} // namespace tankduel
