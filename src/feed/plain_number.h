#pragma once
// Short plain numbers, what clients nearly always send: an optional sign, then
// at most 7 digits with at most one separator among or after them. The digits
// make an integer below 2^24 and the fraction's power of ten is exact too, so
// one float division rounds correctly: the value is exactly what the general
// reading gives. Internal to the number reading; no allocation, no locale.

#include <cstdint>

#if defined(__SSE__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace tankduel {

inline constexpr int kNoByte = -1;

// The separator as a byte that can only mean the fraction mark, or kNoByte
// when it could be mistaken for another part of the grammar or stands for no
// single byte: then no text is plain and the general reading decides.
constexpr int plainSeparatorByte(char16_t separator) noexcept {
    const bool plain = separator < 0x80 && separator != 0 && separator != ' ' && separator != '+' &&
                       separator != '-' && separator != 'e' && separator != 'E' && !(separator >= '0' && separator <= '9');
    return plain ? int(separator) : kNoByte;
}

// True while float arithmetic rounds to nearest, as it does on every thread of
// this program; checked because callers may have changed the mode.
inline bool roundsToNearest() noexcept {
#if defined(__SSE__)
    return (_mm_getcsr() & 0x6000) == 0;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

// Reads a plain number from p on, up to `stop` (a byte, or kNoByte for the
// end). Gives where it stopped (end, or the stop byte) with the value, or
// nullptr when the bytes before the stop are not a plain number.
inline const char* readPlainNumber(const char* p, const char* end, int stop, int separator, float& value) noexcept {
    constexpr int kMaxDigits = 7;
    static constexpr float kPowersOfTen[kMaxDigits + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const bool negative = p != end && *p == '-';
    if (p != end && (*p == '-' || *p == '+'))
        ++p;
    std::uint32_t integer = 0;
    int digits = 0;
    int fractionDigits = -1; // -1: no separator seen
    for (; p != end; ++p) {
        const int byte = static_cast<unsigned char>(*p);
        const unsigned digit = unsigned(byte) - unsigned('0');
        if (digit < 10) {
            if (++digits > kMaxDigits)
                return nullptr;
            integer = integer * 10 + digit;
            fractionDigits += fractionDigits >= 0;
        } else if (byte == stop) {
            break;
        } else if (byte == separator && fractionDigits < 0) {
            fractionDigits = 0;
        } else {
            return nullptr;
        }
    }
    if (digits == 0)
        return nullptr;
    float magnitude = static_cast<float>(integer);
    if (fractionDigits > 0) {
        if (!roundsToNearest())
            return nullptr;
        magnitude /= kPowersOfTen[fractionDigits];
    }
    value = negative ? -magnitude : magnitude;
    return p;
}

} // namespace tankduel
