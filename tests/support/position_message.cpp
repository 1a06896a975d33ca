// Cutting a received line into the five texts of a position message.
//
// Texts are UTF-16 characters; a line here is one character per byte
// (position_message.h), so cutting bytes gives the same texts. The steps use
// std::string_view::substr / remove_prefix, which follow the cut's edge
// rules: taking or removing k characters of an empty or shorter text takes or
// removes what there is, and a character that does not occur has position 0.

#include "tests/support/position_message.h"

#include <algorithm>

namespace tankduel {

namespace {

// The first character of s (empty when s is empty), which is then removed.
std::string_view takeFirstCharacter(std::string_view& s) noexcept {
    const std::size_t k = std::min<std::size_t>(1, s.size());
    const std::string_view first = s.substr(0, k);
    s.remove_prefix(k);
    return first;
}

// The text before the first occurrence of mark, which is removed from s
// together with that mark. Without the mark: empty, and s stays as it is.
std::string_view takeUpTo(std::string_view& s, char mark) noexcept {
    const std::size_t at = s.find(mark);
    if (at == std::string_view::npos) {
        return s.substr(0, 0);
    }
    const std::string_view before = s.substr(0, at);
    s.remove_prefix(at + 1);
    return before;
}

} // namespace

PositionMessage CutPositionMessage(std::string_view line) noexcept {
    std::string_view s = line;
    PositionMessage message;
    message.n = takeFirstCharacter(s);
    message.gun = takeFirstCharacter(s);
    // x may hold a semicolon that stands before the first space, y may hold
    // spaces, and u takes everything left, further semicolons included.
    message.x = takeUpTo(s, ' ');
    message.y = takeUpTo(s, ';');
    message.u = s;
    return message;
}

} // namespace tankduel
