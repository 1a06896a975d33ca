#include "src/feed/connection_tally.h"

namespace tankduel {

void ConnectionTally::add(const PositionBatch& batch, int hits, char16_t separator) noexcept {
    const NumberFailure* failure = batch.failure();
    const auto lines = static_cast<std::int64_t>(batch.lines().size());
    counts.ignored += batch.ignored();
    counts.applied += lines - batch.ignored() - (failure != nullptr ? 1 : 0);
    counts.hits += hits;
    if (failure != nullptr) {
        // Copied now: the line lives in the reader's buffer only until its next read.
        numberFailed = true;
        reason = describeNumberFailure(batch.lines().back().text, failure->text, failure->numberText, separator);
    }
}

} // namespace tankduel
