/*
 * Parses a watch stream into blocks. Bytes arrive cut anywhere; take() gathers them into lines
 * capped at kMaxLineBytes, and endLine() checks each line's kind and its order within the block
 * while filling block_. An empty line hands the finished block, with its exact received bytes, to
 * the caller's handler. Once a line fails, the reader keeps its error and takes no more input.
 * applyWatchBlock turns one block into scene changes.
 */
#include "src/client/watch_reader.h"

#include "src/feed/line_verdict.h"
#include "src/window/scene/element_lines.h"

#include <charconv>
#include <cmath>

namespace tankduel {

namespace {

// A line's place in a block: the element lines', then the scores'.
constexpr int kScoresRank = 4;

// The whole text as a number as to_chars writes it; never a NaN.
bool readFloat(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    // An empty text, a trailing byte as in "1.5x", or a NaN all fail. from_chars itself takes no
    // leading space or plus sign, so the numbers must sit exactly between the separators.
    return !text.empty() && result.ec == std::errc() && result.ptr == end && !std::isnan(value);
}

bool readCount(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    // A value outside int32 gives result_out_of_range and so fails.
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// `x y;angle`, with nothing around the numbers.
bool readElement(std::string_view text, WatchBlock::Element& element) {
    const std::size_t space = text.find(' ');
    const std::size_t semicolon = text.find(';');
    // The first space and the first semicolon split the text. For "1 2;3", space is 1 and
    // semicolon is 3, giving x "1", y "2" and angle "3". For "1  2;3", y would be " 2" and fail.
    if (space == std::string_view::npos || semicolon == std::string_view::npos || semicolon < space)
        return false;
    return readFloat(text.substr(0, space), element.x) &&
           readFloat(text.substr(space + 1, semicolon - space - 1), element.y) &&
           readFloat(text.substr(semicolon + 1), element.angle);
}

} // namespace

bool WatchReader::take(std::string_view bytes, const BlockHandler& onBlock) {
    while (!failed() && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end);
        if (line_.size() + part.size() > kMaxLineBytes) {
            // Keeps one byte past the limit in line_, so the error quote shows that the line
            // overflowed.
            line_ += part.substr(0, kMaxLineBytes + 1 - line_.size());
            return fail("over " + std::to_string(kMaxLineBytes) + " bytes");
        }
        line_ += part;
        if (end == std::string_view::npos) {
            // No LF yet: the partial line waits in line_ and bytes_ for the next take.
            bytes_ += part;
            break;
        }
        // bytes_ keeps the raw bytes with their LF, including the empty line that ends the block,
        // since it is appended before endLine runs.
        bytes_ += bytes.substr(0, end + 1);
        bytes.remove_prefix(end + 1);
        if (!endLine(onBlock))
            return false;
        // Counted only after endLine succeeds, so fail() names the current line as lines_ + 1,
        // counted from 1.
        ++lines_;
        line_.clear();
    }
    return !failed();
}

bool WatchReader::endLine(const BlockHandler& onBlock) {
    const std::string_view line = line_;
    if (line.empty()) {
        // lastRank_ of -1 means no line since the last block, so a leading empty line or two in a
        // row fail.
        if (lastRank_ < 0)
            return fail("an empty block");
        // Only the first block is a snapshot, and it alone must carry both Image elements and the
        // scores.
        block_.snapshot = blocks_ == 0;
        if (block_.snapshot &&
            !(block_[ElementId::Image1].present && block_[ElementId::Image2].present && block_.hasScores))
            return fail("the first block lacks a tank or the scores");
        ++blocks_;
        onBlock(block_, bytes_);
        block_ = WatchBlock();
        bytes_.clear();
        lastRank_ = -1;
        return true;
    }
    int rank = -1;
    for (int i = 0; i < kScoresRank; ++i)
        if (line.starts_with(kElementLines[i].prefix))
            rank = i;
    if (line.starts_with("s "))
        rank = kScoresRank;
    if (rank < 0)
        return fail("not 10, 11, 20, 21 or s");
    // Ranks must rise strictly, so each kind appears at most once and in table order; kinds may be
    // skipped. For example, "s" followed by "10" fails.
    if (rank <= lastRank_)
        return fail("out of order or repeated in its block");
    lastRank_ = rank;
    if (rank == kScoresRank) {
        const std::string_view counts = line.substr(2);
        const std::size_t space = counts.find(' ');
        // For "s 3 4", counts is "3 4", giving red 3 and blue 4. With "s 3 4 5", blue's text is "4
        // 5" and fails.
        if (space == std::string_view::npos || !readCount(counts.substr(0, space), block_.red) ||
            !readCount(counts.substr(space + 1), block_.blue))
            return fail("not s RED BLUE");
        block_.hasScores = true;
        return true;
    }
    WatchBlock::Element& element = block_.elements[int(kElementLines[rank].id)];
    if (!readElement(line.substr(2), element))
        return fail("not x y;angle");
    element.present = true;
    return true;
}

bool WatchReader::fail(std::string_view why) {
    // Quotes line_ as it stands, which an overlong line leaves cut to the limit plus one byte.
    error_ = "line " + std::to_string(lines_ + 1) + ": " + quotedText(line_) + ": ";
    error_ += why;
    return false;
}

void applyWatchBlock(SceneModel& scene, const WatchBlock& block) {
    SceneModel::Change change = scene.change();
    for (const ElementLine& line : kElementLines) {
        const WatchBlock::Element& element = block[line.id];
        // A present element sets all three values, and a shell is also made visible. In a snapshot
        // an absent shell is hidden; in any other block an absent element keeps its earlier state.
        if (element.present) {
            change.setX(line.id, element.x);
            change.setY(line.id, element.y);
            change.setAngle(line.id, element.angle);
            if (isShell(line.id))
                change.makeVisible(line.id);
        } else if (block.snapshot && isShell(line.id)) {
            change.hide(line.id);
        }
    }
    if (block.hasScores) {
        // Scores set both the counters and the two side labels to the same numbers.
        change.setCounters(block.red, block.blue);
        change.setLabel(Side::Red, block.red);
        change.setLabel(Side::Blue, block.blue);
    }
}

} // namespace tankduel
