#include "src/ingest/verdict_json.h"

#include "src/watch/format/stored_number.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace tankduel {

namespace {

// Keys in the order they are set: line number and kind first.
using Json = nlohmann::ordered_json;

Json storedJson(float value) {
    const std::string text = storedNumberText(value);
    if (!std::isfinite(value))
        return text;
    // The double that the shortest 32-bit text reads as: its own shortest
    // text, which the library writes, is that text (or one as short that
    // reads back the same).
    double shortest = 0;
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    // A script may read it as a double and round that to 32 bits. For one
    // value (7.038531e-26, either sign) the two roundings land on its
    // neighbour; the double equal to the value reads back right either way.
    if (static_cast<float>(shortest) != value)
        return static_cast<double>(value);
    return shortest;
}

// One byte one character, as the server reads a line.
std::string serverText(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

std::string elementName(Element element) {
    std::string name = element.side() == Side::Red ? "red" : "blue";
    name += element.isShell() ? " shell" : " tank";
    return name;
}

constexpr const char* kTextNames[] = {"x", "y", "angle"};

const char* faultName(NumberFault fault) {
    switch (fault) {
    case NumberFault::CannotTake:
        return "cannot take";
    case NumberFault::Empty:
        return "empty";
    case NumberFault::EndsEarly:
        return "ends early";
    case NumberFault::OutOfRange:
        return "out of range";
    case NumberFault::None:
        break;
    }
    return "reads";
}

// One line of text; a locale name from the environment that is not UTF-8
// gets U+FFFD where it breaks.
std::string lineOf(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void addSymbol(Json& j, const DecimalSymbol& symbol) {
    j["decimal_symbol"] = utf8Of(symbol.separator);
    j["from"] = symbolSourceText(symbol);
}

void addCounts(Json& j, const LineCounts& counts) {
    j["applied"] = counts.applied;
    j["ignored"] = counts.ignored;
    j["hits"] = counts.hits;
}

void addApplied(Json& j, const LineSeen& seen) {
    const Element element = *seen.line->element;
    const float(&held)[3] = seen.outcome.held;
    j["kind"] = "applied";
    j["element"] = elementName(element);
    j["x"] = storedJson(held[0]);
    j["y"] = storedJson(held[1]);
    j["angle"] = storedJson(held[2]);
    if (angleKept(held[2], seen.line->values[2]))
        j["angle_read"] = storedJson(seen.line->values[2]);
    if (element.isShell())
        j["hit"] = seen.outcome.hit;
    j["red"] = seen.outcome.red;
    j["blue"] = seen.outcome.blue;
}

void addNumberFailed(Json& j, const LineSeen& seen) {
    const NumberReason& reason = *seen.reason;
    j["kind"] = "closes";
    j["element"] = elementName(*seen.line->element);
    // What the line stored before its failing text stays stored.
    for (int i = 0; i < seen.line->numbersRead; ++i)
        j[kTextNames[i]] = storedJson(seen.outcome.held[i]);
    j["text"] = kTextNames[reason.text < 0 || reason.text > 2 ? 0 : reason.text];
    const std::string_view kept = reason.kept();
    j["received"] = serverText(kept.substr(0, NumberReason::kShownBytes));
    j["cut"] = kept.size() > NumberReason::kShownBytes;
    j["column"] = reason.column;
    j["why"] = faultName(reason.fault);
    if (reason.fault == NumberFault::CannotTake)
        j["byte"] = serverText(std::string_view(&reason.byte, 1));
}

} // namespace

std::string startJson(const DecimalSymbol& symbol) {
    Json j;
    j["kind"] = "start";
    addSymbol(j, symbol);
    return lineOf(j);
}

std::string listeningJson(std::uint16_t v4Port, std::uint16_t v6Port, const DecimalSymbol& symbol) {
    Json j;
    j["kind"] = "listening";
    j["ipv4_port"] = v4Port;
    if (v6Port != 0)
        j["ipv6_port"] = v6Port;
    addSymbol(j, symbol);
    return lineOf(j);
}

std::string lineJson(const LineSeen& seen, std::string_view peer) {
    Json j;
    if (!peer.empty())
        j["peer"] = peer;
    j["line"] = seen.number;
    switch (seen.kind) {
    case LineSeen::Kind::Applied:
        addApplied(j, seen);
        break;
    case LineSeen::Kind::Ignored:
        j["kind"] = "ignored";
        j["starts"] = serverText(seen.line->text.substr(0, 2));
        break;
    case LineSeen::Kind::NumberFailed:
        addNumberFailed(j, seen);
        break;
    case LineSeen::Kind::TooLong:
        j["kind"] = "closes";
        j["why"] = overLimitText();
        break;
    }
    return lineOf(j);
}

std::string checkEndJson(InputEnd end, const LineCounts& counts) {
    Json j;
    j["kind"] = "end";
    if (end == InputEnd::Closed) {
        j["how"] = "closed";
        j["line"] = counts.lines() + 1; // neither applied nor ignored
    } else {
        j["how"] = "input ended";
    }
    j["incomplete_last_line"] = end == InputEnd::IncompleteLastLine;
    addCounts(j, counts);
    return lineOf(j);
}

std::string connectionEndJson(const ConnectionEnd& end) {
    Json j;
    j["peer"] = peerText(end.peer);
    j["kind"] = "end";
    switch (end.kind) {
    case EndKind::ClientClosed:
        j["how"] = "client closed";
        break;
    case EndKind::ClientReset:
        j["how"] = "client reset";
        break;
    case EndKind::ServerClosing:
        j["how"] = "server closing";
        break;
    case EndKind::HandlerFailed:
        j["how"] = "server failure";
        break;
    case EndKind::NumberFailed:
    case EndKind::LineTooLong:
        j["how"] = "closed";
        j["line"] = end.line;
        break;
    case EndKind::NoThread: {
        j["how"] = "dropped";
        const char* name = errorNameOf(end.error);
        j["error"] = name != nullptr ? std::string(name) : std::to_string(end.error);
        return lineOf(j);
    }
    }
    j["incomplete_last_line"] = end.incompleteLastLine;
    addCounts(j, end.counts);
    return lineOf(j);
}

} // namespace tankduel
