// check --json and listen --json: each object read back with a JSON parser,
// and the numbers in them read back to the very 32-bit values stored.

#include "src/feed/byte_source.h"
#include "src/feed/position_line.h"
#include "src/ingest/line_check.h"
#include "src/ingest/verdict_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tankduel {
namespace {

using nlohmann::json;

// The bytes, then the end of the input.
class Bytes final : public ByteSource {
public:
    // Holds a view, so the string passed in must outlive this source, as it does in checkJson.
    explicit Bytes(std::string_view bytes) : rest_(bytes) {}
    // Every byte is available at once, so there is nothing to wait for.
    void waitReadable() override {}
    // The bool argument is ignored. Each call copies up to room bytes and drops them from the
    // front.
    Receive receive(char* into, std::size_t room, bool, std::size_t& received) override {
        received = std::min(room, rest_.size());
        std::copy_n(rest_.data(), received, into);
        rest_.remove_prefix(received);
        // Data is returned as long as any byte was copied. Once the view is empty, the next call
        // returns Closed, which is the end of input; empty input gives Closed on the first call.
        return received > 0 ? Receive::Data : Receive::Closed;
    }

private:
    std::string_view rest_;
};

// The objects check --json writes after its first: one per line, then the end.
std::vector<std::string> checkJson(const std::string& bytes, char16_t separator = u'.') {
    Bytes source(bytes);
    // A fresh scene per call, so scores start at zero and hits in one case do not affect another.
    SceneModel scene;
    std::vector<std::string> out;
    // checkLines fills the counts that the end object reports.
    LineCounts counts;
    // The callback runs once per line, turning each verdict into one object.
    const InputEnd end = checkLines(
        source, TFormatSettings{separator}, scene, [&](const LineSeen& seen) { out.push_back(lineJson(seen)); },
        &counts);
    // The end object comes last, after every line's object.
    out.push_back(checkEndJson(end, counts));
    return out;
}

// ordered_json keeps keys in the order they were written. nlohmann::json stores them sorted, which
// would hide a change of order.
std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> keys;
    const nlohmann::ordered_json object = nlohmann::ordered_json::parse(text);
    for (const auto& item : object.items())
        keys.push_back(item.key());
    return keys;
}

struct JsonCase {
    const char* name;
    std::string bytes;
    std::vector<const char*> objects;
    // '.' unless a case sets another symbol, as the comma case does.
    char16_t separator = u'.';
};

TEST(VerdictJson, EachLineReadsBackAsItsObject) {
    // -1e4000 fits the 80-bit range but not a float, so it is stored and written as "-inf". 1e5000
    // exceeds even 80 bits, so it closes with "out of range". In the cut case, column 43 is 2
    // prefix bytes plus 40 digits plus 1, and only the first 32 bytes are kept. Bytes from 0x80
    // come out as U+FFFD. The NUL case uses the length constructor because the literal would
    // otherwise stop at the NUL.
    const JsonCase cases[] = {
        {"applied, a kept angle, a hit and the counters",
         "108 128;90\n108 128;90.00009\n2050 50;0\n1160 60;0\n",
         {R"({"line":1,"kind":"applied","element":"red tank","x":8,"y":128,"angle":90,"red":0,"blue":0})",
          R"({"line":2,"kind":"applied","element":"red tank","x":8,"y":128,"angle":90,"angle_read":90.00009,
              "red":0,"blue":0})",
          R"({"line":3,"kind":"applied","element":"blue tank","x":50,"y":50,"angle":0,"red":0,"blue":0})",
          R"({"line":4,"kind":"applied","element":"red shell","x":60,"y":60,"angle":0,"hit":true,"red":1,"blue":0})",
          R"({"kind":"end","how":"input ended","incomplete_last_line":false,"applied":4,"ignored":0,"hits":1})"}},
        {"infinities as strings, subnormals as numbers",
         "201e45 7;-1e4000\n111e-45 1e-5000;0\n",
         {R"({"line":1,"kind":"applied","element":"blue tank","x":"inf","y":7,"angle":"-inf","red":0,"blue":0})",
          R"({"line":2,"kind":"applied","element":"red shell","x":1e-45,"y":0,"angle":0,"hit":false,"red":0,
              "blue":0})",
          R"({"kind":"end","how":"input ended","incomplete_last_line":false,"applied":2,"ignored":0,"hits":0})"}},
        {"ignored lines, their bytes as the server reads them",
         "\n\xC3\xA9 1;1\nAB\t\n",
         {R"({"line":1,"kind":"ignored","starts":""})", R"({"line":2,"kind":"ignored","starts":"\ufffd\ufffd"})",
          R"({"line":3,"kind":"ignored","starts":"AB"})",
          R"({"kind":"end","how":"input ended","incomplete_last_line":false,"applied":0,"ignored":3,"hits":0})"}},
        {"what a closing line stored before its failing text",
         "10250 140\n",
         {R"({"line":1,"kind":"closes","element":"red tank","x":250,"text":"y","received":"","cut":false,"column":7,
              "why":"empty"})",
          R"({"kind":"end","how":"closed","line":1,"incomplete_last_line":false,"applied":0,"ignored":0,"hits":0})"}},
        {"a byte not taken, and a text cut at 32 bytes",
         "21290 140;NaN\n",
         {R"({"line":1,"kind":"closes","element":"blue shell","x":290,"y":140,"text":"angle","received":"NaN",
              "cut":false,"column":11,"why":"cannot take","byte":"N"})",
          R"({"kind":"end","how":"closed","line":1,"incomplete_last_line":false,"applied":0,"ignored":0,"hits":0})"}},
        {"a text cut at 32 bytes, a byte from 0x80",
         "AB\n10" + std::string(40, '1') + "\xE9 1;1\n",
         {R"({"line":1,"kind":"ignored","starts":"AB"})",
          R"({"line":2,"kind":"closes","element":"red tank","text":"x","received":"11111111111111111111111111111111",
              "cut":true,"column":43,"why":"cannot take","byte":"\ufffd"})",
          R"({"kind":"end","how":"closed","line":2,"incomplete_last_line":false,"applied":0,"ignored":1,"hits":0})"}},
        {"a NUL",
         std::string("10\0 1;1\n", 8),
         {R"({"line":1,"kind":"closes","element":"red tank","text":"x","received":"\u0000","cut":false,"column":3,
              "why":"cannot take","byte":"\u0000"})",
          R"({"kind":"end","how":"closed","line":1,"incomplete_last_line":false,"applied":0,"ignored":0,"hits":0})"}},
        {"over the line limit",
         "108 60;90\n" + std::string(20000, '1'),
         {R"({"line":1,"kind":"applied","element":"red tank","x":8,"y":60,"angle":90,"red":0,"blue":0})",
          R"({"line":2,"kind":"closes","why":"over 16384 bytes"})",
          R"({"kind":"end","how":"closed","line":2,"incomplete_last_line":false,"applied":1,"ignored":0,"hits":0})"}},
        {"a lone sign",
         "20- 5;5\n",
         {R"({"line":1,"kind":"closes","element":"blue tank","text":"x","received":"-","cut":false,"column":4,
              "why":"ends early"})",
          R"({"kind":"end","how":"closed","line":1,"incomplete_last_line":false,"applied":0,"ignored":0,"hits":0})"}},
        {"beyond the 80-bit range",
         "108 60;1e5000\n",
         {R"({"line":1,"kind":"closes","element":"red tank","x":8,"y":60,"text":"angle","received":"1e5000",
              "cut":false,"column":14,"why":"out of range"})",
          R"({"kind":"end","how":"closed","line":1,"incomplete_last_line":false,"applied":0,"ignored":0,"hits":0})"}},
        {"input that ends inside a line",
         "108 60;90\n11290 140;0",
         {R"({"line":1,"kind":"applied","element":"red tank","x":8,"y":60,"angle":90,"red":0,"blue":0})",
          R"({"kind":"end","how":"input ended","incomplete_last_line":true,"applied":1,"ignored":0,"hits":0})"}},
        {"the comma as the symbol",
         "10+1,5 2;0\n",
         {R"({"line":1,"kind":"applied","element":"red tank","x":1.5,"y":2,"angle":0,"red":0,"blue":0})",
          R"({"kind":"end","how":"input ended","incomplete_last_line":false,"applied":1,"ignored":0,"hits":0})"},
         u','},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> got = checkJson(c.bytes, c.separator);
        // Asserted, not expected, so the loop below never indexes past either vector.
        ASSERT_EQ(got.size(), c.objects.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // One object per line: a newline inside an object would split it for a line-by-line
            // reader.
            EXPECT_EQ(got[i].find('\n'), std::string::npos) << got[i];
            const json read = json::parse(got[i]); // throws on anything but one JSON value
            // Compared as parsed values, so number spelling and key order do not matter here.
            EXPECT_EQ(read, json::parse(c.objects[i])) << got[i];
            // Keys in a fixed order: the same bytes for the same lines, to diff.
            EXPECT_EQ(keysOf(got[i]), keysOf(c.objects[i])) << got[i];
        }
    }
}

// x as check --json writes it for the text, read back as a script would.
float xReadBack(const std::string& text, std::string& written) {
    // The text is placed as x of a red tank line. Element 0 is that line's object, since the end
    // object comes last.
    const std::vector<std::string> got = checkJson("10" + text + " 0;0\n");
    const nlohmann::ordered_json read = nlohmann::ordered_json::parse(got.at(0));
    // dump gives back the number's spelling as stored in the JSON, checked against the expected
    // text below.
    written = read.at("x").dump();
    // Infinities are strings in this JSON, so they are mapped back by sign.
    if (read["x"].is_string())
        return read["x"] == "inf" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    // Read as a double and then narrowed to float, as a script would. The last case shows a text
    // where this double step must still land on the stored float.
    return static_cast<float>(read["x"].get<double>());
}

TEST(VerdictJson, NumbersReadBackToTheStoredBits) {
    // Examples: 16777217 is 2^24+1, which a float cannot hold, so it is stored and written as
    // 16777216. 1e-46 is below the smallest subnormal and becomes 0. 123456.789 is written as the
    // shorter 123456.79, which reads back to the same float. -0 keeps its sign as -0.0.
    const std::pair<const char*, const char*> cases[] = {
        {"90.00009", "90.00009"},
        {"0.1", "0.1"},
        {"-0", "-0.0"},
        {"1e-45", "1e-45"},
        {"1e-46", "0.0"},
        {"-1e-5000", "-0.0"},
        {"3e-39", "3e-39"},
        {"33554436", "33554436.0"},
        {"16777217", "16777216.0"},
        {"3.4028235e38", "3.4028235e+38"},
        {"1e20", "1e+20"},
        {"1e39", "\"inf\""},
        {"-1e4000", "\"-inf\""},
        {"123456.789", "123456.79"},
        // The one shortest text that, read as a double first, rounds to the
        // neighbour: the value's own double instead.
        {"7.038531e-26", "7.038530691851209e-26"},
    };
    for (const auto& [text, written] : cases) {
        // The stored value comes from the line parser itself, without the trailing newline.
        // values[0] is x.
        const float stored = readPositionLine("10" + std::string(text) + " 0;0", TFormatSettings{u'.'}).values[0];
        std::string got;
        const float back = xReadBack(text, got);
        // Comparing bits tells -0 from 0, which a float comparison would treat as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(stored)) << text;
        EXPECT_EQ(got, written) << text;
        // Read straight into 32 bits, too.
        float direct = 0;
        // Quoted infinities have no number to parse.
        if (got.front() != '"') {
            // The float overload of from_chars rounds straight to 32 bits, with no double in
            // between.
            std::from_chars(got.data(), got.data() + got.size(), direct);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(direct), std::bit_cast<std::uint32_t>(stored)) << text;
        }
    }
}

TEST(VerdictJson, FirstObjectsAndConnectionEnds) {
    // The locale's name is given as the source.
    EXPECT_EQ(startJson({u',', SeparatorSource::Locale, "de_DE.UTF-8"}),
              R"({"kind":"start","decimal_symbol":",","from":"de_DE.UTF-8"})");
    // Fallback is named "fallback", not by the locale text it carries.
    EXPECT_EQ(startJson({u'.', SeparatorSource::Fallback, "xx"}),
              R"({"kind":"start","decimal_symbol":".","from":"fallback"})");
    // The option source is named "--decimal". A non-ASCII symbol is written as its UTF-8 bytes.
    EXPECT_EQ(listeningJson(1234, 1234, {u'\u066B', SeparatorSource::Option, {}}),
              "{\"kind\":\"listening\",\"ipv4_port\":1234,\"ipv6_port\":1234,\"decimal_symbol\":\"\u066B\","
              "\"from\":\"--decimal\"}");
    // An IPv6 port of 0 leaves out the ipv6_port key.
    EXPECT_EQ(listeningJson(40000, 0, {u'.', SeparatorSource::Locale, "C"}),
              R"({"kind":"listening","ipv4_port":40000,"decimal_symbol":".","from":"C"})");
    // A locale name that is not UTF-8 still gives one JSON line.
    EXPECT_EQ(json::parse(startJson({u'.', SeparatorSource::Locale, "x\xFF"}))["from"], "x\xEF\xBF\xBD");

    ConnectionEnd end;
    end.peer.family = AF_INET;
    end.peer.port = 50312;
    // Only bytes 0 and 3 are set, which with the zeroed rest gives 127.0.0.1.
    end.peer.address[0] = 127;
    end.peer.address[3] = 1;
    // A failed number ends as "closed" and names its line.
    end.kind = EndKind::NumberFailed;
    end.line = 4;
    // The order is applied, ignored, hits, as the expected object shows.
    end.counts = {3, 1, 2};
    EXPECT_EQ(connectionEndJson(end), R"({"peer":"127.0.0.1:50312","kind":"end","how":"closed","line":4,)"
                                      R"("incomplete_last_line":false,"applied":3,"ignored":1,"hits":2})");
    // A server-closing end has no line key, and it reports the incomplete flag that was set just
    // before.
    end.kind = EndKind::ServerClosing;
    end.incompleteLastLine = true;
    EXPECT_EQ(connectionEndJson(end), R"({"peer":"127.0.0.1:50312","kind":"end","how":"server closing",)"
                                      R"("incomplete_last_line":true,"applied":3,"ignored":1,"hits":2})");
    // A dropped connection reports its errno by name and no counts or line.
    end.kind = EndKind::NoThread;
    end.error = EAGAIN;
    EXPECT_EQ(connectionEndJson(end), R"({"peer":"127.0.0.1:50312","kind":"end","how":"dropped","error":"EAGAIN"})");
}

} // namespace
} // namespace tankduel
