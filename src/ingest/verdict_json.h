#pragma once
// check --json and listen --json: what check and listen tell, one JSON
// object a line, for scripts; each function gives one object's text without
// its line end. Written with nlohmann/json, never pieced together by hand.
//
// Numbers are the 32-bit values as the scene holds them: a finite one as a
// JSON number whose text reads back to the same 32-bit value (-0 as -0.0),
// an infinity, which JSON has not, as the string "inf" or "-inf". Bytes a
// client sent are given as the server reads them: each byte from 0x80 as
// U+FFFD.

#include "src/feed/connection_end.h"
#include "src/feed/connection_tally.h"
#include "src/feed/line_verdict.h"
#include "src/ingest/connection_batch.h"
#include "src/ingest/line_check.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tankduel {

// check's first object: {"kind":"start","decimal_symbol":".","from":"C.UTF-8"}
// ("from" as the text's parentheses: a locale, "--decimal" or "fallback").
std::string startJson(const DecimalSymbol& symbol);
// listen's first object: {"kind":"listening","ipv4_port":P,"ipv6_port":P,
// "decimal_symbol":".","from":"C"}, without "ipv6_port" when `v6Port` is 0.
std::string listeningJson(std::uint16_t v4Port, std::uint16_t v6Port, const DecimalSymbol& symbol);

// A line's verdict, after {"peer":PEER} when a peer is given:
//   {"line":1,"kind":"applied","element":"red tank","x":8,"y":60,"angle":90,"red":0,"blue":0}
// with "angle_read" after "angle" when the scene kept its angle, and "hit"
// before the counters for a shell;
//   {"line":2,"kind":"ignored","starts":"AB"}
//   {"line":3,"kind":"closes","element":"red tank","x":250,"text":"y","received":"","cut":false,
//    "column":8,"why":"empty"}
// with the values stored before the failing text, and "byte" after "why"
// for "cannot take"; over the line limit {"line":4,"kind":"closes","why":"over 16384 bytes"}.
std::string lineJson(const LineSeen& seen, std::string_view peer = {});

// check's last object: {"kind":"end","how":"input ended","incomplete_last_line":false,
// "applied":A,"ignored":I,"hits":H}, or "how":"closed" with "line":L after it.
std::string checkEndJson(InputEnd end, const LineCounts& counts);
// listen's object for a connection's end: {"peer":PEER,"kind":"end","how":"client closed",
// "incomplete_last_line":false,"applied":A,"ignored":I,"hits":H}; "how" is also
// "client reset", "server closing", "server failure", "closed" (with "line"),
// or "dropped" with "error" and nothing after.
std::string connectionEndJson(const ConnectionEnd& end);

} // namespace tankduel
