#pragma once
// The texts that tell a client writer what the server made of their lines
// and how a connection ended: one wording for `tankduel-feed check` and
// `listen` and for the server's own report of connection ends. Plain inputs,
// no Qt; each function gives one text without a line end.

#include "src/feed/connection_end.h"
#include "src/feed/decimal_separator.h"
#include "src/feed/number_fault.h"
#include "src/feed/position_line.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tankduel {

// A stored 32-bit value, shortest that reads back the same, with a full stop
// whatever the locale: 290, 309.5, 1e+20, -0, inf, -inf.
std::string storedNumberText(float value);
// The same text appended, with no string of its own (the watch stream's lines).
void appendStoredNumber(std::string& out, float value);

// Bytes in apostrophes: those outside 0x20-0x7E written as \t \r \0 or
// \xNN, an apostrophe or a backslash with a backslash before it; at most
// NumberReason::kShownBytes of them, then "..." when the text goes on.
std::string quotedText(std::string_view bytes);

// Why a number text closes the connection: x text '+1,5' at column 5: cannot take ','
std::string reasonText(const NumberReason& reason);
// Why an over-long line closes the connection.
std::string overLimitText();

// A line of one of the four cases: red tank to (108, 60), angle 90; for a
// shell that hit, then ": hit, red 3" with its side's counter right after.
std::string appliedText(UpdateCase update, const float (&values)[3], bool hit, std::int32_t counter);
// A line of no case: ignored: starts 'AB', not 10, 11, 20 or 21 / ignored: empty line
std::string ignoredText(std::string_view line);
// closes the connection: REASON
std::string closesText(std::string_view reason);
// The input ended inside a line.
std::string_view incompleteLineText();

// How a connection ended, without its peer: "ended: client closed; 3
// applied, 1 ignored, 2 hits", "closed at line 4: REASON; ...", "dropped: no
// thread (EAGAIN)" (the error's symbolic name, or its number when it has none).
std::string endText(const ConnectionEnd& end);

// ADDR:PORT, an IPv6 address in brackets: [ADDR]:PORT.
std::string peerText(const PeerAddress& peer);

// Where a decimal separator came from.
enum class SeparatorSource { Locale, Option, Fallback };
// decimal symbol '.' (from C) / (--decimal) / (fallback); beyond ASCII, with
// "; not ASCII: write whole numbers" after it: no received byte can match it.
std::string decimalSymbolText(char16_t separator, SeparatorSource source, std::string_view locale = {});
// The same for the user's own separator.
std::string decimalSymbolText(const UserDecimalSeparator& user);

// What a listener says once it listens: "listening on 0.0.0.0:PORT,
// [::]:PORT; " and `symbolText` (decimalSymbolText's); without the IPv6
// part when `v6Port` is 0 (no IPv6 listener).
std::string listeningText(std::uint16_t v4Port, std::uint16_t v6Port, std::string_view symbolText);

} // namespace tankduel
