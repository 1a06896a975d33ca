#pragma once
// The intake of one connection: arrived bytes become a batch of position lines
// with their numbers read, ready for the scene to apply in one change.
//
// A batch is the line a reader waited for plus the whole lines already
// buffered behind it (everything one receive brought, unless that is more
// than kLinesPerBatch lines). It ends after a line whose number text fails
// (that line is its last) and before a line that cannot be read (too long,
// connection closed): the lines before it are applied, and that failure
// comes with the next read.

#include "src/feed/decimal_separator.h"
#include "src/feed/line_reader.h"
#include "src/feed/position_line.h"

#include <memory>
#include <span>
#include <string_view>

namespace tankduel {

// More lines than a whole receive of short lines brings (64 KiB of 8-byte
// lines), so one receive is one batch.
inline constexpr int kLinesPerBatch = 8192;

// The number text of a batch's last line that did not read.
struct NumberFailure {
    int text = 0;                // 0 x, 1 y, 2 the angle
    std::string_view numberText; // exactly as cut
    // Throws the EConvertError that names the text.
    [[noreturn]] void raise() const;
};

// Kept by a connection from batch to batch, so its room is made once; the
// room grows with the lines one receive brings, and release() gives it back.
class PositionBatch {
public:
    PositionBatch() = default;
    PositionBatch(const PositionBatch&) = delete;
    PositionBatch& operator=(const PositionBatch&) = delete;

    std::span<const PositionLine> lines() const { return {lines_.get(), static_cast<std::size_t>(count_)}; }
    // The failing text of the last line, or nullptr when every line read.
    const NumberFailure* failure() const { return failed_ ? &failure_ : nullptr; }
    // Lines that name none of the four elements (empty ones too).
    int ignored() const { return ignored_; }

    // Gives the room back (a connection gone quiet); the lines go with it.
    void release();
    // Lines the room holds now (for tests of its growth).
    int capacity() const { return capacity_; }

private:
    friend void readPositionBatch(LineReader& reader, const TFormatSettings& settings, PositionBatch& batch);
    PositionLine& append() {
        if (count_ == capacity_)
            grow();
        return lines_[count_++];
    }
    void grow();

    std::unique_ptr<PositionLine[]> lines_;
    int capacity_ = 0;
    int count_ = 0;
    int ignored_ = 0;
    bool failed_ = false;
    NumberFailure failure_;
};

// Fills the batch: waits, without time limit, for the next line, then takes
// the lines already buffered behind it. Throws what LineReader::readLn throws
// when not even the first line can be read. Each line is framed, cut and its
// numbers read in one pass; the views stay valid until the reader is used again.
void readPositionBatch(LineReader& reader, const TFormatSettings& settings, PositionBatch& batch);

} // namespace tankduel
