/*
 * Fills a connection's reusable batch from the reader's buffered bytes. Each line is tried first
 * as a plain line; otherwise LineReader frames it and readPositionLine reads it. The batch's array
 * doubles up to kLinesPerBatch and keeps its room between calls until release(). Only the bytes of
 * lines taken into the batch are consumed, so a partial or too-long line stays for the next read.
 */
#include "src/feed/position_batch.h"

#include "src/feed/number_text.h"
#include "src/feed/plain_line.h"

#include <algorithm>

namespace tankduel {

namespace {
constexpr int kFirstRoom = 16; // lines; a client that sends a line at a time needs no more
}

void NumberFailure::raise() const {
    throwNotValidFloat(numberText);
}

void PositionBatch::release() {
    lines_.reset();
    capacity_ = count_ = ignored_ = 0;
    failed_ = false;
}

void PositionBatch::grow() {
    // For example 16, 32, 64 and so on up to 8192; the cap holds because the loop never appends
    // past kLinesPerBatch.
    const int room = capacity_ == 0 ? kFirstRoom : std::min(capacity_ * 2, kLinesPerBatch);
    auto bigger = std::make_unique<PositionLine[]>(static_cast<std::size_t>(room));
    std::copy_n(lines_.get(), count_, bigger.get());
    lines_ = std::move(bigger);
    capacity_ = room;
}

void readPositionBatch(LineReader& reader, const TFormatSettings& settings, PositionBatch& batch) {
    // The counts restart for each call, but the room from earlier calls is kept.
    batch.count_ = 0;
    batch.ignored_ = 0;
    batch.failed_ = false;
    const std::string_view unread = reader.awaitLines(); // starts with a whole line
    const char* p = unread.data();
    const char* const end = p + unread.size();
    PlainNumberReader plain(settings.DecimalSeparator);
    const bool plainLines = readsPlainLines(plain);
    while (batch.count_ < kLinesPerBatch && !batch.failed_) {
        PositionLine& read = batch.append();
        // A null here means it is not a plain line whose LF has arrived, so framing decides.
        const char* next = plainLines ? readPlainLine(p, end, plain, read) : nullptr;
        if (next == nullptr) {
            const LineReader::Framed framed = LineReader::frame(p, end);
            if (framed.kind != LineReader::Framed::Kind::Line) {
                --batch.count_; // not whole, or too long: the next read meets it
                break;
            }
            std::string_view failed;
            readPositionLine(framed.line, settings, read, &failed);
            // A line naming no element stays in the batch and is counted, but complete() is true
            // for it, so it never fails.
            batch.ignored_ += !read.element;
            if (!read.complete()) {
                // Setting failed_ ends the loop after this line, so the failing line is always the
                // batch's last.
                batch.failed_ = true;
                batch.failure_ = {read.numbersRead, failed};
            }
            next = framed.next;
        }
        p = next;
    }
    // The batch's views point into these unread bytes, so they hold only until the reader is used
    // again.
    reader.consume(static_cast<std::size_t>(p - unread.data()));
}

} // namespace tankduel
