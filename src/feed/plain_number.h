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

// True while float arithmetic rounds to nearest, as it does on every thread
// of this program; checked because callers may have changed the mode.
inline bool roundsToNearest() noexcept {
#if defined(__SSE__)
    return (_mm_getcsr() & 0x6000) == 0;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

// The separator as a byte that can only mean the fraction mark, or kNoByte
// when it could be mistaken for another part of the grammar or stands for no
// single byte: then no fraction is plain and the general reading decides.
constexpr int plainSeparatorByte(char16_t separator) noexcept {
    const bool plain = separator < 0x80 && separator != 0 && separator != ' ' && separator != '+' && separator != '-' &&
                       separator != 'e' && separator != 'E' && !(separator >= '0' && separator <= '9');
    return plain ? int(separator) : kNoByte;
}

// Reads plain numbers for one caller, one line or one text at a time.
class PlainNumberReader {
public:
    explicit PlainNumberReader(char16_t separator) noexcept : separator_(plainSeparatorByte(separator)) {}

    // The separator as a byte, or kNoByte when no fraction is plain.
    int separatorByte() const noexcept { return separator_; }

    // Reads a plain number from p on, up to `stop` (a byte, or kNoByte for
    // the end). Gives where it stopped (end, or the stop byte) with the
    // value, or nullptr when the bytes before the stop are not a plain number
    // (or are a fraction while this thread does not round to nearest, which
    // the one float division needs).
    const char* read(const char* p, const char* end, int stop, float& value) noexcept {
        return readUpTo<false>(p, end, stop, value);
    }

    // The same over bytes followed by a NUL at `end`, which no number takes
    // and which ends the digits without a comparison with `end`; `stop` is a
    // byte, and a text that ends at `end` does not read.
    const char* readMarked(const char* p, const char* end, int stop, float& value) noexcept {
        return readUpTo<true>(p, end, stop, value);
    }

private:
    template <bool kMarked>
    const char* readUpTo(const char* p, const char* end, int stop, float& value) noexcept {
        constexpr long kMaxDigits = 7;
        static constexpr float kPowersOfTen[kMaxDigits + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
        auto byte = [](const char* at) { return int(static_cast<unsigned char>(*at)); };
        // Before `end`, or at the NUL there, which nothing below takes.
        auto within = [&end](const char* at) { return kMarked || at != end; };
        bool negative = false;
        if (within(p) && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            ++p;
        }
        // Past seven digits the integer may wrap, but such a text is no plain one.
        std::uint32_t integer = 0;
        unsigned digit;
        const char* const integerStart = p;
        while (within(p) && (digit = unsigned(byte(p)) - unsigned('0')) < 10) {
            integer = integer * 10 + digit;
            ++p;
        }
        long digits = p - integerStart;
        long fractionDigits = 0;
        // The stop byte ends the text even where it is the separator too.
        if (within(p) && byte(p) == separator_ && byte(p) != stop) {
            const char* const fractionStart = ++p;
            while (within(p) && (digit = unsigned(byte(p)) - unsigned('0')) < 10) {
                integer = integer * 10 + digit;
                ++p;
            }
            fractionDigits = p - fractionStart;
            digits += fractionDigits;
        }
        if (digits == 0 || digits > kMaxDigits || (within(p) && byte(p) != stop))
            return nullptr;
        float magnitude = static_cast<float>(integer); // exact
        if (fractionDigits > 0) {
            if (!roundsToNearestNow())
                return nullptr;
            magnitude /= kPowersOfTen[fractionDigits]; // one correctly rounded division
        }
        value = negative ? -magnitude : magnitude;
        return p;
    }

    // Looked up once, and only when a fraction needs it: reading the mode is
    // a slow instruction.
    bool roundsToNearestNow() noexcept {
        if (nearest_ < 0)
            nearest_ = roundsToNearest() ? 1 : 0;
        return nearest_ == 1;
    }

    int separator_;
    int nearest_ = -1; // not looked up yet
};

} // namespace tankduel
