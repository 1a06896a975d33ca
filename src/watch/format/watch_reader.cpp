/*
 * Turns received bytes into checked watch blocks. take() splits them at LF, gathering each line in
 * line_ and the block's raw bytes in bytes_. endLine() checks one whole line against the block so
 * far. fail() records the first error, after which take() reads nothing more. lastRank_ enforces
 * line order within a block, and blocks_ tells the snapshot from later blocks. applyWatchBlock()
 * then copies a finished block into the scene.
 */
#include "src/watch/format/watch_reader.h"

#include "src/feed/line_verdict.h"
#include "src/watch/format/stored_number.h"
#include "src/watch/format/watch_block.h"

#include <charconv>
#include <optional>

namespace tankduel {

namespace {

// A line's place in a block: the element lines', then the scores'.
constexpr int kScoresRank = 4;

bool readCount(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// `x y;angle`, with nothing around the numbers.
bool readElement(std::string_view text, WatchBlock::Placement& element) {
    // The first space and the first semicolon split the three numbers. A semicolon before the
    // space fails, and any extra space or semicolon lands inside a number that then does not read.
    const std::size_t space = text.find(' ');
    const std::size_t semicolon = text.find(';');
    if (space == std::string_view::npos || semicolon == std::string_view::npos || semicolon < space)
        return false;
    return readStoredNumber(text.substr(0, space), element.x) &&
           readStoredNumber(text.substr(space + 1, semicolon - space - 1), element.y) &&
           readStoredNumber(text.substr(semicolon + 1), element.angle);
}

} // namespace

bool WatchReader::take(std::string_view bytes, const BlockHandler& onBlock) {
    while (!failed() && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end);
        // The line is cut at kMaxLineBytes + 1 bytes so the error quotes a bounded text: with 100
        // bytes held and 40 more arriving, 29 of them are kept.
        if (line_.size() + part.size() > kMaxLineBytes) {
            line_ += part.substr(0, kMaxLineBytes + 1 - line_.size());
            return fail("over " + std::to_string(kMaxLineBytes) + " bytes");
        }
        line_ += part;
        // With no LF yet, the partial line stays in line_ and bytes_ until the next take().
        if (end == std::string_view::npos) {
            bytes_ += part;
            break;
        }
        bytes_ += bytes.substr(0, end + 1);
        bytes.remove_prefix(end + 1);
        if (!endLine(onBlock))
            return false;
        ++lines_;
        line_.clear();
    }
    return !failed();
}

bool WatchReader::endLine(const BlockHandler& onBlock) {
    const std::string_view line = line_;
    if (line.empty()) {
        if (lastRank_ < 0)
            return fail("an empty block");
        // Only the connection's first block is the snapshot, and it must hold both tanks and the
        // scores.
        block_.snapshot = blocks_ == 0;
        if (block_.snapshot &&
            !(block_[Element::RedTank].present && block_[Element::BlueTank].present && block_.hasScores))
            return fail("the first block lacks a tank or the scores");
        ++blocks_;
        onBlock(block_, bytes_);
        block_ = WatchBlock();
        bytes_.clear();
        lastRank_ = -1;
        return true;
    }
    // `full` counts only as the very first line of the stream, and it is compared without its LF.
    if (blocks_ == 0 && lastRank_ < 0 && line == kFullLine.substr(0, kFullLine.size() - 1)) {
        full_ = true;
        return fail("all " + std::to_string(kWatchPlaces) + " watch places are taken");
    }
    int rank = -1;
    const std::optional<Element> named = line.size() >= 2 ? elementOfDigits(line[0], line[1]) : std::nullopt;
    if (named)
        rank = named->index();
    if (line.starts_with("s "))
        rank = kScoresRank;
    if (rank < 0)
        return fail("not 10, 11, 20, 21 or s");
    // Ranks must strictly rise, so 20 after 21, or a second s line, fails.
    if (rank <= lastRank_)
        return fail("out of order or repeated in its block");
    lastRank_ = rank;
    if (rank == kScoresRank) {
        const std::string_view counts = line.substr(2);
        const std::size_t space = counts.find(' ');
        if (space == std::string_view::npos || !readCount(counts.substr(0, space), block_.red) ||
            !readCount(counts.substr(space + 1), block_.blue))
            return fail("not s RED BLUE");
        block_.hasScores = true;
        return true;
    }
    WatchBlock::Placement& element = block_.elements[rank];
    if (!readElement(line.substr(2), element))
        return fail("not x y;angle");
    element.present = true;
    return true;
}

bool WatchReader::fail(std::string_view why) {
    // lines_ counts whole lines already read, so adding one gives the failing line's number
    // counted from 1.
    error_ = "line " + std::to_string(lines_ + 1) + ": " + quotedText(line_) + ": ";
    error_ += why;
    return false;
}

void applyWatchBlock(SceneModel& scene, const WatchBlock& block) {
    SceneModel::Change change = scene.change();
    for (const Element id : kElements) {
        const WatchBlock::Placement& element = block[id];
        if (element.present) {
            change.setX(id, element.x);
            change.setY(id, element.y);
            change.setAngle(id, element.angle);
            if (id.isShell())
                change.makeVisible(id);
        } else if (block.snapshot && id.isShell()) {
            change.hide(id);
        }
    }
    if (block.hasScores) {
        change.setCounters(block.red, block.blue);
        change.setLabel(Side::Red, block.red);
        change.setLabel(Side::Blue, block.blue);
    }
}

} // namespace tankduel
