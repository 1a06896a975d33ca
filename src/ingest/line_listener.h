#pragma once
// A stand-in server without a window: the server's own listener and batch
// rule, one scene for all connections, and instead of a picture, one line of
// text for every line received and for every connection's end. It closes a
// connection exactly where the server would and never sends a byte.
//
// Output: whole lines, each flushed, under one lock: first
//   listening on 0.0.0.0:PORT, [::]:PORT; decimal symbol ...
// then "PEER N: VERDICT" for each line (as check writes them), and when a
// connection ends, "PEER end: incomplete last line, never applied" if it
// ended inside a line, then "PEER: ended: ..." or "PEER: closed at line L: ...".
// As JSON, the same as one object a line (verdict_json.h).

#include "src/feed/decimal_separator.h"
#include "src/feed/line_verdict.h"
#include "src/feed/tcp_server.h"
#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace tankduel {

class LineListener {
public:
    enum class Format : bool { Text, Json };

    // Listens on `port` (0: a free one, the same for IPv4 and IPv6), reads
    // with `symbol`'s separator and writes its first line, naming the ports
    // and the symbol with where it came from. Throws ECouldNotBindSocket or
    // ESocketError as the server's listener does.
    LineListener(std::uint16_t port, const DecimalSymbol& symbol, std::ostream& out, Format format = Format::Text);
    ~LineListener();
    LineListener(const LineListener&) = delete;
    LineListener& operator=(const LineListener&) = delete;

    // The port of the family's listening socket; 0 when there is none.
    std::uint16_t port(int family = AF_INET) const { return server_.boundPort(family); }
    std::size_t connectionCount() const { return server_.connectionCount(); }
    // Closes every connection, reporting each end, and returns once every
    // worker has ended.
    void stop() { server_.setActive(false); }

private:
    void handle(ConnectionContext& context);
    void ended(const ConnectionEnd& end);
    void write(const std::string& line);

    const TFormatSettings settings_;
    const Format format_;
    std::ostream& out_;
    std::mutex outLock_;
    SceneModel scene_;
    // Last: it stops its workers before the rest goes.
    TcpServer server_;
};

} // namespace tankduel
