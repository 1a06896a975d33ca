#pragma once
// The texts that tell a client writer why a line closed the connection and
// how a connection ended: one wording for `tankduel-feed check` and `listen`
// and for the server's own report of connection ends (what each line did is
// told in src/ingest/line_check.h). Plain inputs, no Qt; each function gives
// one text without a line end.

#include "src/feed/connection_end.h"
#include "src/feed/decimal_separator.h"
#include "src/feed/number_fault.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tankduel {

// Bytes in apostrophes: those outside 0x20-0x7E written as \t \r \0 or
// \xNN, an apostrophe or a backslash with a backslash before it; at most
// NumberReason::kShownBytes of them, then "..." when the text goes on.
std::string quotedText(std::string_view bytes);

// Why a number text closes the connection: x text '+1,5' at column 5: cannot take ','
std::string reasonText(const NumberReason& reason);
// Why an over-long line closes the connection.
std::string overLimitText();

// How a connection ended, without its peer: "ended: client closed; 3
// applied, 1 ignored, 2 hits", "closed at line 4: REASON; ...", "dropped: no
// thread (EAGAIN)" (the error's symbolic name, or its number when it has none).
std::string endText(const ConnectionEnd& end);

// The error number's symbolic name (EAGAIN), null when there is none.
const char* errorNameOf(int error);

// ADDR:PORT, an IPv6 address in brackets: [ADDR]:PORT.
std::string peerText(const PeerAddress& peer);

// Where a decimal separator came from.
enum class SeparatorSource { Locale, Option, Fallback };
// decimal symbol '.' (from C) / (--decimal) / (fallback); beyond ASCII, with
// "; not ASCII: write whole numbers" after it: no received byte can match it.
std::string decimalSymbolText(char16_t separator, SeparatorSource source, std::string_view locale = {});
// The same for the user's own separator.
std::string decimalSymbolText(const UserDecimalSeparator& user);

// A separator and where it came from, for the texts above and the JSON of
// check and listen.
struct DecimalSymbol {
    char16_t separator = u'.';
    SeparatorSource source = SeparatorSource::Locale;
    std::string locale; // Locale only
};
std::string decimalSymbolText(const DecimalSymbol& symbol);
// What the parentheses name: the locale, "--decimal" or "fallback".
std::string symbolSourceText(const DecimalSymbol& symbol);
// The character in UTF-8.
std::string utf8Of(char16_t c);

// What a listener says once it listens: "listening on 0.0.0.0:PORT,
// [::]:PORT; " and `symbolText` (decimalSymbolText's); without the IPv6
// part when `v6Port` is 0 (no IPv6 listener).
std::string listeningText(std::uint16_t v4Port, std::uint16_t v6Port, std::string_view symbolText);

} // namespace tankduel
