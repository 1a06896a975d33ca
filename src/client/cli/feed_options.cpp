/*
 * Answers the project's version and the decimal separator the feed writes fractions with. An
 * explicit --decimal always wins; otherwise the user's separator is read, and the symbol form also
 * records whether it came from the option, the locale or a fallback.
 */
#include "src/client/cli/feed_options.h"

#include "src/feed/decimal_separator.h"
#include "src/feed/line_verdict.h"

namespace tankduel {

std::string_view feedVersion() {
    return TANKDUEL_VERSION;
}

char16_t feedDecimalSeparator(const FeedOptions& options) {
    return options.decimalSeparator ? *options.decimalSeparator : userDecimalSeparator();
}

DecimalSymbol feedDecimalSymbol(const FeedOptions& options) {
    if (options.decimalSeparator)
        return {*options.decimalSeparator, SeparatorSource::Option, {}};
    UserDecimalSeparator user = readUserDecimalSeparator();
    // The locale name is carried in both the Locale and Fallback cases; only the Option case
    // leaves it empty.
    return {user.separator, user.fallback ? SeparatorSource::Fallback : SeparatorSource::Locale,
            std::move(user.locale)};
}

std::string feedDecimalSymbolText(const FeedOptions& options) {
    return decimalSymbolText(feedDecimalSymbol(options));
}

} // namespace tankduel
