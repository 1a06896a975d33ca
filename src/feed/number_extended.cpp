#include "src/feed/number_extended.h"

#include "src/feed/byte_text.h"
#include "src/feed/errors.h"
#include "src/feed/number_text.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#if (defined(__x86_64__) || defined(__i386__)) && !defined(_WIN32)
#include <fpu_control.h>
#define TANKDUEL_X87 1
#elif defined(__x86_64__) || defined(__i386__)
// mingw-w64 has no fpu_control.h: the same control word, read and written directly.
using fpu_control_t = unsigned short;
#define _FPU_EXTENDED 0x300
#define _FPU_GETCW(cw) __asm__ __volatile__("fnstcw %0" : "=m"(cw))
#define _FPU_SETCW(cw) __asm__ __volatile__("fldcw %0" : : "m"(cw))
#define TANKDUEL_X87 1
#endif

namespace tankduel {

namespace {

// The significant digits a decimal text needs so that cutting it there and
// putting a nonzero digit behind it (writeCanonical's "sticky" digit) keeps
// its rounding: more than every value and halfway point of the format has.
constexpr std::size_t kEdgeDigits = 4960; // integers of at most 4933 digits

#ifndef _WIN32
// The "C" locale, created once: the reading never depends on the C library's
// locale, which the Qt application sets from the environment.
locale_t cLocale() noexcept {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}
#endif

// Rounding to nearest, 64-bit significand precision and no traps while it
// lives; puts back the caller's floating-point environment (modes and flags)
// when it ends.
class ExtendedMode {
public:
    ExtendedMode() noexcept {
        feholdexcept(&saved_);
        fesetround(FE_TONEAREST);
#ifdef TANKDUEL_X87
        fpu_control_t cw;
        _FPU_GETCW(cw);
        cw = static_cast<fpu_control_t>((cw & ~_FPU_EXTENDED) | _FPU_EXTENDED);
        _FPU_SETCW(cw);
#endif
    }
    ~ExtendedMode() {
        fesetenv(&saved_);
    }
    ExtendedMode(const ExtendedMode&) = delete;
    ExtendedMode& operator=(const ExtendedMode&) = delete;

private:
    fenv_t saved_;
};

// The correctly rounded extended value of a canonical text. Must run inside
// ExtendedMode.
long double convertCanonical(const char* text) noexcept {
#ifdef _WIN32
    // mingw-w64's own strtold (gdtoa), correctly rounded; the canonical text's
    // full stop is the C runtime's, whose locale the program never sets.
    return std::strtold(text, nullptr);
#else
    if (const locale_t c = cLocale(); c != static_cast<locale_t>(0))
        return strtold_l(text, nullptr, c);
    long double value = 0; // not reached with glibc, whose "C" locale is built in
    std::from_chars(text, text + std::strlen(text), value);
    return value;
#endif
}

} // namespace

long double extendedMagnitude(const NumberParts& parts, std::size_t maxDigits, char* canonical) noexcept {
    ExtendedMode mode;
    writeCanonical(parts, maxDigits, canonical);
    volatile long double converted = convertCanonical(canonical);
    return converted;
}

bool withinExtendedRange(const NumberParts& s) noexcept {
    char canonical[kEdgeDigits + 32];
    return !std::isinf(extendedMagnitude(s, kEdgeDigits, canonical));
}

void throwNotValidFloat(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    for (const char c : text) {
        if (characterOfByte(c) == kReplacementCharacter)
            message += kReplacementCharacterUtf8;
        else
            message += c;
    }
    message += "' is not a valid floating point value";
    throw EConvertError(message);
}

} // namespace tankduel
