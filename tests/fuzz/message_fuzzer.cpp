// libFuzzer target for the position message: cutting a line and reading its
// number texts.
//
// Input: the first byte picks the decimal separator (its low three bits index
// kSeparators; 'H' = full stop, 'A' = comma), the remaining bytes are the line.
// An empty input is the empty line with the full stop.
//
// Checked, besides the sanitizers' own checks:
//  - the cut: the five texts lie in order inside the line, and the line is
//    rebuilt exactly from them and the separators that the cut consumed (a line
//    that holds, after its first two characters, a space and a later semicolon
//    is n + gun + x + " " + y + ";" + u);
//  - the reading, for each of x, y and u: StrToFloat never gives a NaN or an
//    infinity; tryStrToSingle, StrToSingle and StrToFloat agree on validity;
//    the stored float is StrToFloat's value rounded to float or, near a
//    halfway point, its neighbour; the message of EConvertError is the
//    documented one; validity agrees with a plain model of the grammar written on
//    UTF-16 characters;
//  - the one-pass reading of the whole line (readPositionLine) gives what the
//    cut and tryStrToSingle give: the same element, the same values to the bit,
//    the same number of texts read, and the failing text as cut;
//  - the diagnosis of a text (diagnoseNumber) finds no fault exactly when it
//    reads, and otherwise stops where the plain model stops, with the fault
//    the model's stop calls for;
//  - the bytes as a connection's stream (the line, an LF, the line again, a
//    CR LF, the line once more without an end) read in batches as the server
//    reads them, framing and reading each line in one pass: the lines are
//    those that cutting at each LF gives (one CR before it dropped), each
//    read as the cut and tryStrToSingle read it, and the last, incomplete,
//    never comes.

#include "src/feed/byte_source.h"
#include "src/feed/byte_text.h"
#include "src/feed/errors.h"
#include "src/feed/line_reader.h"
#include "src/feed/number_fault.h"
#include "src/feed/number_text.h"
#include "src/feed/position_batch.h"
#include "src/feed/position_line.h"
#include "tests/support/position_message.h"
#include "tests/support/str_to_float.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

using namespace tankduel;

namespace {

constexpr char16_t kSeparators[8] = {u'.', u',', u'\uFFFD', u'\u066B', u'-', u'e', u' ', u'\''};

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: \"", what);
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            std::fputc(b, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", b);
        }
    }
    std::fprintf(stderr, "\"\n");
    std::abort();
}

// The text as UTF-16 characters: a byte 0x80-0xFF is U+FFFD.
std::u16string characters(std::string_view text) {
    std::u16string s;
    for (const char c : text)
        s += characterOfByte(c);
    return s;
}

// The grammar of "Reading a number", steps 1 to 8, written as plainly as
// possible on characters. Also gives the decimal order of a nonzero value
// (or a huge one with an enormous exponent), for the range rule of step 10.
struct Model {
    bool grammar = false;
    bool zero = true;
    long long order = 0;
    std::size_t stop = 0; // outside the grammar: the character it could not take, or the end
};

Model model(std::string_view text, char16_t separator) {
    const std::u16string s = characters(text);
    Model m;
    std::size_t i = 0;
    const auto at = [&](char16_t c) { return i < s.size() && s[i] == c; };
    const auto digit = [&] { return i < s.size() && s[i] >= u'0' && s[i] <= u'9'; };
    while (at(u' '))
        ++i;
    if (at(u'+') || at(u'-'))
        ++i;
    std::u16string digits;
    long long integerDigits = 0;
    bool read = false;
    while (digit()) {
        digits += s[i++];
        ++integerDigits;
        read = true;
    }
    if (at(separator)) {
        ++i;
        read = true;
        while (digit())
            digits += s[i++];
    }
    if (!read) {
        m.stop = i;
        return m;
    }
    long long exponent = 0;
    if (at(u'e') || at(u'E')) {
        ++i;
        bool negative = false;
        if (at(u'+') || at(u'-'))
            negative = s[i++] == u'-';
        while (digit()) {
            exponent = std::min(exponent * 10 + (s[i++] - u'0'), 1'000'000'000'000'000LL);
        }
        if (negative)
            exponent = -exponent;
    }
    while (at(u' '))
        ++i;
    if (i != s.size()) {
        m.stop = i;
        return m;
    }
    m.grammar = true;
    const std::size_t first = digits.find_first_not_of(u'0');
    if (first != std::u16string::npos) {
        m.zero = false;
        m.order = integerDigits - 1 - static_cast<long long>(first) + exponent;
    }
    return m;
}

std::string expectedMessage(std::string_view text) {
    std::string m = "'";
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x80) {
            m += c;
        } else {
            m += "\xEF\xBF\xBD";
        }
    }
    m += "' is not a valid floating point value";
    // what() is a C string: it ends at a NUL that the text holds.
    return m.substr(0, m.find('\0'));
}

void checkNumber(std::string_view text, const TFormatSettings& settings) {
    float single = 0;
    const bool singleValid = tryStrToSingle(text, settings, single);

    long double extended = 0;
    bool extendedValid = true;
    try {
        extended = StrToFloat(text, settings);
    } catch (const EConvertError& e) {
        extendedValid = false;
        if (e.what() != expectedMessage(text))
            fail("wrong message", text);
    }
    if (singleValid != extendedValid)
        fail("validity differs between tryStrToSingle and StrToFloat", text);

    bool thrown = false;
    float viaStrToSingle = 0;
    try {
        viaStrToSingle = StrToSingle(text, settings);
    } catch (const EConvertError& e) {
        thrown = true;
        if (e.what() != expectedMessage(text))
            fail("wrong message from StrToSingle", text);
    }
    if (thrown == singleValid)
        fail("StrToSingle differs from tryStrToSingle", text);

    const Model m = model(text, settings.DecimalSeparator);
    if (singleValid && !m.grammar)
        fail("read a text outside the grammar", text);
    if (!singleValid && m.grammar && (m.zero || m.order < 4932))
        fail("refused a text of the grammar", text);
    if (singleValid && !m.zero && m.order > 4932)
        fail("read a value beyond the extended range", text);

    const NumberDiagnosis d = diagnoseNumber(text, settings.DecimalSeparator);
    if ((d.fault == NumberFault::None) != singleValid)
        fail("the diagnosis disagrees with the reading", text);
    if (!singleValid && m.grammar && d.fault != NumberFault::OutOfRange)
        fail("a text of the grammar not diagnosed as out of range", text);
    if (!m.grammar) {
        const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
        const NumberFault expected = m.stop < text.size() ? NumberFault::CannotTake
                                     : blank              ? NumberFault::Empty
                                                          : NumberFault::EndsEarly;
        if (d.fault != expected || d.at != std::min(m.stop, text.size()))
            fail("the diagnosis stops elsewhere than the model", text);
    }
    if (!singleValid)
        return;

    if (std::isnan(extended) || std::isinf(extended))
        fail("StrToFloat gave a NaN or an infinity", text);
    if (std::isnan(single))
        fail("tryStrToSingle gave a NaN", text);
    if (std::memcmp(&single, &viaStrToSingle, sizeof single) != 0)
        fail("StrToSingle differs in value", text);
    if (m.zero && extended != 0)
        fail("zero digits read as nonzero", text);
    if (m.grammar && text.find('-') == std::string_view::npos && std::signbit(single) &&
        settings.DecimalSeparator != u'-') {
        fail("negative without a minus", text);
    }

    constexpr float inf = std::numeric_limits<float>::infinity();
    const float rounded = static_cast<float>(extended);
    const bool same = single == rounded && std::signbit(single) == std::signbit(rounded);
    const bool neighbour = single == std::nextafter(rounded, inf) || single == std::nextafter(rounded, -inf);
    if (!same && !neighbour)
        fail("tryStrToSingle is not StrToFloat rounded to float", text);
}

void checkCut(std::string_view line) {
    const PositionMessage m = CutPositionMessage(line);
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const std::string_view parts[] = {m.n, m.gun, m.x, m.y, m.u};
    const char* previous = begin;
    for (const std::string_view part : parts) {
        if (!part.empty() && (part.data() < previous || part.data() + part.size() > end)) {
            fail("a text lies outside the line or out of order", line);
        }
        if (!part.empty())
            previous = part.data() + part.size();
    }
    if (m.n.size() != std::min<std::size_t>(1, line.size()))
        fail("n is not the first character", line);
    if (m.gun.size() != std::min<std::size_t>(1, line.size() - m.n.size()))
        fail("gun is not the second character", line);
    if (m.x.find(' ') != std::string_view::npos)
        fail("x holds a space", line);

    const std::string_view rest = line.substr(m.n.size() + m.gun.size());
    const std::size_t space = rest.find(' ');
    const std::size_t semicolon = rest.find(';', space == std::string_view::npos ? 0 : space + 1);
    std::string rebuilt;
    rebuilt.append(m.n).append(m.gun);
    if (space != std::string_view::npos)
        rebuilt.append(m.x).append(" ");
    if (semicolon != std::string_view::npos)
        rebuilt.append(m.y).append(";");
    rebuilt.append(m.u);
    if (rebuilt != line)
        fail("the line is not rebuilt from its texts", line);
    if (space != std::string_view::npos && semicolon != std::string_view::npos) {
        std::string exact;
        exact.append(m.n).append(m.gun).append(m.x).append(" ").append(m.y).append(";").append(m.u);
        if (exact != line)
            fail("n + gun + x + space + y + semicolon + u is not the line", line);
    }
}

void checkOnePass(std::string_view line, const TFormatSettings& settings) {
    std::string_view failed;
    const PositionLine read = readPositionLine(line, settings, &failed);
    const PositionMessage m = CutPositionMessage(line);
    const bool meaningful = (m.n == "1" || m.n == "2") && (m.gun == "0" || m.gun == "1");
    if (meaningful != read.element.has_value())
        fail("one pass: another element", line);
    if (!meaningful) {
        if (read.numbersRead != 0)
            fail("one pass: read numbers of an ignored line", line);
        return;
    }
    if (read.element->playerDigit() != m.n[0] || read.element->objectDigit() != m.gun[0])
        fail("one pass: another element", line);
    const std::string_view texts[3] = {m.x, m.y, m.u};
    int count = 0;
    for (; count < 3; ++count) {
        float value;
        if (!tryStrToSingle(texts[count], settings, value))
            break;
        if (std::memcmp(&value, &read.values[count], sizeof value) != 0)
            fail("one pass: another value", line);
    }
    if (count != read.numbersRead)
        fail("one pass: another number of texts read", line);
    if (count < 3 && (failed != texts[count] || (!failed.empty() && failed.data() != texts[count].data())))
        fail("one pass: another failing text", line);
}

// The bytes in one piece per receive, as much as the reader has room for.
class WholeStream : public ByteSource {
public:
    explicit WholeStream(std::string_view bytes) : bytes_(bytes) {}
    void waitReadable() override {}
    Receive receive(char* into, std::size_t room, bool, std::size_t& received) override {
        if (bytes_.empty())
            return Receive::Closed;
        received = std::min(room, bytes_.size());
        std::memcpy(into, bytes_.data(), received);
        bytes_.remove_prefix(received);
        return Receive::Data;
    }

private:
    std::string_view bytes_;
};

// What reading the stream must give: each LF ends a line, one CR before it is
// dropped, and each line reads as checkOnePass holds readPositionLine to.
std::vector<std::string_view> framedLines(std::string_view stream) {
    std::vector<std::string_view> lines;
    for (std::size_t lf; (lf = stream.find('\n')) != std::string_view::npos; stream.remove_prefix(lf + 1)) {
        std::string_view line = stream.substr(0, lf);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

void checkBatches(std::string_view line, const TFormatSettings& settings) {
    std::string stream;
    stream.append(line).append("\n").append(line).append("\r\n").append(line);
    WholeStream source(stream);
    LineReader reader(source);
    PositionBatch batch;
    std::vector<PositionLine> read;
    // A batch's texts point into the reader's buffer, which the next read may move.
    std::vector<std::string> texts;
    try {
        for (;;) {
            readPositionBatch(reader, settings, batch);
            for (const PositionLine& one : batch.lines()) {
                read.push_back(one);
                texts.emplace_back(one.text);
            }
        }
    } catch (const EConnectionClosed&) {}
    const std::vector<std::string_view> expected = framedLines(stream);
    if (read.size() != expected.size())
        fail("batches: another number of lines", line);
    for (std::size_t i = 0; i < read.size(); ++i) {
        std::string_view failed;
        const PositionLine one = readPositionLine(expected[i], settings, &failed);
        const PositionLine& got = read[i];
        if (texts[i] != expected[i] || got.element != one.element || got.numbersRead != one.numbersRead)
            fail("batches: another line", line);
        for (int k = 0; k < got.numbersRead; ++k)
            if (std::memcmp(&got.values[k], &one.values[k], sizeof(float)) != 0)
                fail("batches: another value", line);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFormatSettings settings{u'.'};
    std::string_view line;
    if (size > 0) {
        settings.DecimalSeparator = kSeparators[data[0] & 7];
        line = std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1);
    }
    checkCut(line);
    const PositionMessage m = CutPositionMessage(line);
    checkNumber(m.x, settings);
    checkNumber(m.y, settings);
    checkNumber(m.u, settings);
    checkOnePass(line, settings);
    checkBatches(line, settings);
    // The whole line as one number text, too: it reaches more shapes.
    checkNumber(line, settings);
    return 0;
}
