/*
 * Builds the one-line texts that report lines and connections: bytes shown escaped and clipped,
 * why a number text failed, how a connection ended, a peer's address, the decimal symbol in use
 * and what a listener says. endText puts together reasonText or overLimitText and then
 * appendCounts. Every decimalSymbolText overload passes on to the char16_t version, which asks
 * symbolSourceText for the part in parentheses. No state is shared: each call builds and returns a
 * new string.
 */
#include "src/feed/line_verdict.h"

#include "src/feed/line_reader.h"
#include "src/feed/socket_api.h"

#include <cerrno>
#include <cstring>

namespace tankduel {

namespace {

// Tab, CR and NUL get letter escapes, and an apostrophe or backslash gets a backslash, before the
// range check below. Otherwise those tests would turn them into \x codes or leave them bare inside
// the quotes.
void appendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto b = static_cast<unsigned char>(c);
    switch (c) {
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\0':
        out += "\\0";
        return;
    case '\'':
    case '\\':
        out += '\\';
        out += c;
        return;
    default:
        break;
    }
    // Each nibble picks a hex digit: byte 0xE9 gives "\xE9", and byte 0x1B gives "\x1B".
    if (b < 0x20 || b > 0x7E) {
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    } else {
        out += c;
    }
}

// Appended after the end kind, for example "; 3 applied, 1 ignored, 2 hits".
void appendCounts(std::string& out, const LineCounts& counts) {
    out += "; ";
    out += std::to_string(counts.applied);
    out += " applied, ";
    out += std::to_string(counts.ignored);
    out += " ignored, ";
    out += std::to_string(counts.hits);
    out += " hits";
}

// Indexed by NumberReason::text. reasonText uses "x" for any index outside 0 to 2.
constexpr const char* kTextNames[] = {"x", "y", "angle"};

} // namespace

// On Windows only EAGAIN and ENOMEM have names. Any other error gives null, and endText then shows
// its number.
const char* errorNameOf(int error) {
#ifdef _WIN32
    // No strerrorname_np: the errors thread creation gives.
    switch (error) {
    case EAGAIN:
        return "EAGAIN";
    case ENOMEM:
        return "ENOMEM";
    default:
        return nullptr;
    }
#else
    return strerrorname_np(error);
#endif
}

// Takes one to three bytes. For example, U+066B is 0x66B: 0xC0|(0x66B>>6) = 0xD9 and
// 0x80|(0x66B&0x3F) = 0xAB.
std::string utf8Of(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string quotedText(std::string_view bytes) {
    std::string out = "'";
    // Clips the input before escaping, so the quoted text can be longer than kShownBytes
    // characters.
    for (char c : bytes.substr(0, NumberReason::kShownBytes))
        appendEscaped(out, c);
    if (bytes.size() > NumberReason::kShownBytes)
        out += "...";
    out += '\'';
    return out;
}

std::string reasonText(const NumberReason& reason) {
    std::string out = kTextNames[reason.text < 0 || reason.text > 2 ? 0 : reason.text];
    out += " text ";
    out += quotedText(reason.kept());
    out += " at column ";
    out += std::to_string(reason.column);
    out += ": ";
    switch (reason.fault) {
    case NumberFault::CannotTake:
        out += "cannot take '";
        appendEscaped(out, reason.byte);
        out += '\'';
        break;
    case NumberFault::Empty:
        out += "empty";
        break;
    case NumberFault::EndsEarly:
        out += "ends early";
        break;
    case NumberFault::OutOfRange:
        out += "out of range";
        break;
    case NumberFault::None:
        out += "reads"; // not a reason: a text that reads closes nothing
        break;
    }
    return out;
}

std::string overLimitText() {
    std::string out = "over ";
    out += std::to_string(LineReader::kMaxLineBytes);
    out += " bytes";
    return out;
}

std::string endText(const ConnectionEnd& end) {
    std::string out;
    switch (end.kind) {
    case EndKind::ClientClosed:
        out = "ended: client closed";
        break;
    case EndKind::ClientReset:
        out = "ended: client reset";
        break;
    case EndKind::ServerClosing:
        out = "ended: server closing";
        break;
    case EndKind::HandlerFailed:
        out = "ended: server failure";
        break;
    case EndKind::NumberFailed:
    case EndKind::LineTooLong:
        out = "closed at line ";
        out += std::to_string(end.line);
        out += ": ";
        out += end.kind == EndKind::NumberFailed ? reasonText(end.reason) : overLimitText();
        break;
    case EndKind::NoThread: {
        const char* name = errorNameOf(end.error);
        out = "dropped: no thread (";
        out += name != nullptr ? std::string(name) : std::to_string(end.error);
        out += ')';
        // Returns early, so a dropped connection carries no counts.
        return out;
    }
    }
    appendCounts(out, end.counts);
    return out;
}

std::string peerText(const PeerAddress& peer) {
    char address[INET6_ADDRSTRLEN] = "?";
    // Other families return here before inet_ntop is called.
    if (peer.family != AF_INET && peer.family != AF_INET6)
        return "unknown peer";
    inet_ntop(peer.family, peer.address, address, sizeof address);
    std::string out;
    // The brackets keep the port's colon apart from the colons inside an IPv6 address.
    if (peer.family == AF_INET6) {
        out += '[';
        out += address;
        out += ']';
    } else {
        out += address;
    }
    out += ':';
    out += std::to_string(peer.port);
    return out;
}

std::string decimalSymbolText(char16_t separator, SeparatorSource source, std::string_view locale) {
    std::string out = "decimal symbol ";
    // ASCII separators go through quotedText so that they are escaped. Wider ones are written as
    // raw UTF-8, because quotedText would turn each of their bytes into \xNN.
    if (separator < 0x80) {
        out += quotedText(utf8Of(separator));
    } else {
        out += '\'';
        out += utf8Of(separator);
        out += '\'';
    }
    // Gives "(from C)" for a locale, and "(--decimal)" or "(fallback)" otherwise.
    out += source == SeparatorSource::Locale ? " (from " : " (";
    out += symbolSourceText({separator, source, std::string(locale)});
    out += ')';
    // A received byte beyond ASCII reads as U+FFFD, so no other such symbol
    // can ever stand in a number text.
    if (separator >= 0x80)
        out += "; not ASCII: write whole numbers";
    return out;
}

std::string symbolSourceText(const DecimalSymbol& symbol) {
    switch (symbol.source) {
    case SeparatorSource::Option:
        return "--decimal";
    case SeparatorSource::Fallback:
        return "fallback";
    case SeparatorSource::Locale:
        break;
    }
    // Returns the locale name as stored, which may be empty.
    return symbol.locale;
}

std::string decimalSymbolText(const DecimalSymbol& symbol) {
    return decimalSymbolText(symbol.separator, symbol.source, symbol.locale);
}

std::string decimalSymbolText(const UserDecimalSeparator& user) {
    // The fallback flag, set when the platform gave no usable symbol, selects the Fallback source.
    return decimalSymbolText(user.separator, user.fallback ? SeparatorSource::Fallback : SeparatorSource::Locale,
                             user.locale);
}

std::string listeningText(std::uint16_t v4Port, std::uint16_t v6Port, std::string_view symbolText) {
    std::string out = "listening on 0.0.0.0:";
    out += std::to_string(v4Port);
    if (v6Port != 0) {
        out += ", [::]:";
        out += std::to_string(v6Port);
    }
    out += "; ";
    out += symbolText;
    return out;
}

} // namespace tankduel
