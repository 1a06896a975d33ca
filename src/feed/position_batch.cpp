#include "src/feed/position_batch.h"

#include "src/feed/number_text.h"

namespace tankduel {

void NumberFailure::raise() const {
    throwNotValidFloat(numberText);
}

void readPositionBatch(LineReader& reader, const TFormatSettings& settings, PositionBatch& batch) {
    batch.count_ = 0;
    batch.ignored_ = 0;
    batch.failed_ = false;
    std::string_view failed;
    auto take = [&](std::string_view line) {
        PositionLine& read = batch.lines_[batch.count_++];
        readPositionLine(line, settings, read, &failed);
        batch.ignored_ += !read.element;
        if (!read.complete()) {
            batch.failed_ = true;
            batch.failure_ = {read.numbersRead, failed};
        }
    };
    take(reader.readLn());
    while (batch.count_ < kLinesPerBatch && !batch.failed_) {
        const auto next = reader.readBufferedLn();
        if (!next)
            break;
        take(*next);
    }
}

} // namespace tankduel
