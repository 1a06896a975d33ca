/*
 * Keeps one process-wide translate hook in an atomic, so any thread can load it while another sets
 * it. trText uses the English text when no hook is set or the hook gives an empty string, then
 * substitutes %n. withArgs substitutes %1 to %9.
 */
#include "src/client/words/translate.h"

#include <atomic>
#include <vector>

namespace tankduel {

namespace {

std::atomic<TranslateHook> installedHook{nullptr};

} // namespace

void setTranslateHook(TranslateHook hook) {
    installedHook.store(hook);
}

std::string trText(const char* context, const char* text, const char* disambiguation, int n) {
    std::string result;
    if (const TranslateHook hook = installedHook.load())
        result = hook(context, text, disambiguation, n);
    if (result.empty())
        result = text;
    if (n < 0)
        return result;
    const std::string number = std::to_string(n);
    // The search resumes past the inserted number, so its digits are never rescanned. "%n of %n"
    // with n 3 gives "3 of 3".
    for (std::size_t at = result.find("%n"); at != std::string::npos; at = result.find("%n", at + number.size()))
        result.replace(at, 2, number);
    return result;
}

std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A placeholder with no argument stays literal: "%3" with two arguments is kept. "%10"
        // reads as %1 followed by '0'.
        if (text[i] == '%' && next >= '1' && next <= '9' && std::size_t(next - '1') < values.size()) {
            result += values[std::size_t(next - '1')];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace tankduel
