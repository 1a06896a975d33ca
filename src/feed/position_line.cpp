// One pass over a line: find each number text while reading it. Plain numbers
// (plain_number.h) are read on the way; any other text is first found whole
// (up to its delimiter, as the cut finds it) and then read by tryStrToSingle,
// so every text reads exactly as the cut and the general reading would.

#include "src/feed/position_line.h"

#include "src/feed/number_text.h"
#include "src/feed/plain_number.h"

#include <cstring>

namespace tankduel {

namespace {

// The end of the text that starts at p: the first `delimiter` byte, or `end`
// for the last text. A missing delimiter leaves the text empty (the cut's
// rule), which never reads.
const char* textEnd(const char* p, const char* end, int delimiter, bool& found) noexcept {
    if (delimiter == kNoByte) {
        found = true;
        return end;
    }
    const void* at = std::memchr(p, delimiter, static_cast<std::size_t>(end - p));
    found = at != nullptr;
    return found ? static_cast<const char*>(at) : p;
}

// Reads the text that starts at p into value; gives where the text ends (at
// its delimiter), or nullptr with the failing text when it does not read.
inline const char* readText(const char* p, const char* end, int delimiter, PlainNumberReader& plain,
                            const TFormatSettings& settings, float& value, std::string_view& failed) noexcept {
    if (const char* stop = plain.read(p, end, delimiter, value))
        if (stop != end || delimiter == kNoByte)
            return stop;
    bool found;
    const char* const stop = textEnd(p, end, delimiter, found);
    const std::string_view text(p, static_cast<std::size_t>(stop - p));
    if (found && tryStrToSingle(text, settings, value))
        return stop;
    failed = text;
    return nullptr;
}

} // namespace

void readPositionLine(std::string_view line, const TFormatSettings& settings, PositionLine& read,
                      std::string_view* failedText) noexcept {
    read.text = line;
    read.numbersRead = 0;
    read.element = line.size() < 2 ? std::nullopt : elementOfDigits(line[0], line[1]);
    if (!read.element)
        return;
    PlainNumberReader plain(settings.DecimalSeparator);
    const char* const end = line.data() + line.size();
    std::string_view failed;
    // x up to the first space, y up to the first semicolon after it, the
    // angle to the end of the line.
    const char* p = readText(line.data() + 2, end, ' ', plain, settings, read.values[0], failed);
    if (p != nullptr) {
        read.numbersRead = 1;
        p = readText(p + 1, end, ';', plain, settings, read.values[1], failed);
    }
    if (p != nullptr) {
        read.numbersRead = 2;
        p = readText(p + 1, end, kNoByte, plain, settings, read.values[2], failed);
    }
    if (p != nullptr)
        read.numbersRead = 3;
    else if (failedText != nullptr)
        *failedText = failed;
}

} // namespace tankduel
