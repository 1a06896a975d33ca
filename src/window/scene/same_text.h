#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tankduel {

// Whether two texts hold the same bytes. A position line (8 to 32 bytes) is
// compared a word at a time without a call: the scene compares every line of
// an unchanging stream.
inline bool sameText(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    if (n < 8 || n > 32)
        return n == 0 || std::memcmp(a.data(), b.data(), n) == 0;
    auto word = [](const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    for (std::size_t i = 0; i + 8 < n; i += 8)
        if (word(a.data() + i) != word(b.data() + i))
            return false;
    return word(a.data() + n - 8) == word(b.data() + n - 8); // overlaps the one before
}

} // namespace tankduel
