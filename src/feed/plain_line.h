#pragma once
// A plain position line read straight from the received bytes, in one pass
// that also finds its end: the two digits of an element, then x, y and the
// angle as plain numbers (plain_number.h) up to their delimiters, the angle
// up to the LF or a CR LF. That is nearly every line a client sends; any
// other line (another element pair, another number text, no LF yet) is left
// to framing and readPositionLine, which read it as the cut does. What this
// reads is what they read: the numbers stop at the same bytes, since an LF or
// CR is never part of a plain number (the reader is not used where the
// separator is one of them). Internal to the batch reading.

#include "src/feed/element.h"
#include "src/feed/plain_number.h"
#include "src/feed/position_line.h"

namespace tankduel {

// Whether plain lines can be read with this reader's separator.
inline bool readsPlainLines(const PlainNumberReader& plain) noexcept {
    return plain.separatorByte() != '\n' && plain.separatorByte() != '\r';
}

// Reads the plain line at p into `read` and gives the byte after its LF, or
// nullptr when it is not a plain line whose LF has arrived (then `read` holds
// nothing meant). The bytes run to `end`, where a NUL follows them.
inline const char* readPlainLine(const char* p, const char* end, PlainNumberReader& plain,
                                 PositionLine& read) noexcept {
    if (end - p < 2)
        return nullptr;
    const std::optional<Element> element = elementOfDigits(p[0], p[1]);
    if (!element)
        return nullptr;
    const char* q = plain.readMarked(p + 2, end, ' ', read.values[0]);
    if (q == nullptr)
        return nullptr;
    q = plain.readMarked(q + 1, end, ';', read.values[1]);
    if (q == nullptr)
        return nullptr;
    const char* const angle = q + 1;
    const char* textEnd = plain.readMarked(angle, end, '\n', read.values[2]);
    const char* lf = textEnd;
    if (textEnd == nullptr) {
        // The angle up to a CR that ends the line with its LF (or the NUL).
        textEnd = plain.readMarked(angle, end, '\r', read.values[2]);
        if (textEnd == nullptr || textEnd[1] != '\n')
            return nullptr;
        lf = textEnd + 1;
    }
    read.text = std::string_view(p, static_cast<std::size_t>(textEnd - p));
    read.element = element;
    read.numbersRead = 3;
    return lf + 1;
}

} // namespace tankduel
