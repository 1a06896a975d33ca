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

std::string feedDecimalSymbolText(const FeedOptions& options) {
    if (options.decimalSeparator)
        return decimalSymbolText(*options.decimalSeparator, SeparatorSource::Option);
    return decimalSymbolText(readUserDecimalSeparator());
}

} // namespace tankduel
