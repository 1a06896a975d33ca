#pragma once
// Texts people read, translated without Qt: the Qt-free code calls trText()
// with a context and the English text; the program installs Qt's translator
// as the hook (src/client/language), and without it the English text stays.
// lupdate knows trText as `translate` and TANKDUEL_TR_NOOP as
// QT_TRANSLATE_NOOP (LUPDATE_OPTIONS in src/client/language/CMakeLists.txt).

#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text kept in a table for translation; trText translates it where
// it is used, with the same context.
#define TANKDUEL_TR_NOOP(context, text) text

namespace tankduel {

// The translation of `text` in `context`, empty when there is none; `n` picks
// the plural form (-1: none).
using TranslateHook = std::string (*)(const char* context, const char* text, const char* disambiguation, int n);

void setTranslateHook(TranslateHook hook);

// The text in the user's language, or as given; "%n" becomes n.
std::string trText(const char* context, const char* text, const char* disambiguation = nullptr, int n = -1);

// "%1".."%9" in `text` replaced by the arguments in order, as QString::arg.
std::string withArgs(std::string_view text, std::initializer_list<std::string_view> args);

} // namespace tankduel
