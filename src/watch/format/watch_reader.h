#pragma once
// Reading the server's watch stream: bytes in as they arrive, whole blocks
// out, each checked line by line. The block format is its writer's
// (watch_block.h): element lines `10x y;angle` in the order 10, 11, 20, 21,
// then `s RED BLUE`, then an empty line; the first block of a connection is
// the snapshot (both tanks and the scores).
//
// A line that breaks the format (an unknown start, a number that does not
// read, a NaN, lines out of order or repeated, an empty block, a first block
// without both tanks and the scores, a line over kMaxLineBytes) fails the
// reader: it says where and why, and reads nothing more. The caller closes
// the connection and starts a new reader with the next one. No Qt; one
// thread at a time.

#include "src/window/scene/scene_model.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tankduel {

struct WatchBlock {
    // Where an element line puts its element.
    struct Placement {
        bool present = false; // the block has a line for it
        float x = 0, y = 0, angle = 0;
    };
    Placement elements[kElementCount]; // by Element::index()
    bool hasScores = false;
    std::int32_t red = 0, blue = 0;
    bool snapshot = false; // the first block of the connection

    const Placement& operator[](Element e) const { return elements[e.index()]; }
};

class WatchReader {
public:
    // Longer than any line the server writes.
    static constexpr std::size_t kMaxLineBytes = 128;

    // Called with each whole block and its bytes exactly as received.
    using BlockHandler = std::function<void(const WatchBlock& block, std::string_view bytes)>;

    // Reads the bytes, calling `onBlock` for each block as it ends. False
    // once the stream broke the format (here or before): error() says why.
    bool take(std::string_view bytes, const BlockHandler& onBlock);

    bool failed() const { return !error_.empty(); }
    // The stream was only the line `full`: every watch place was taken.
    bool full() const { return full_; }
    // "line 3: '12 8 128;0': not 10, 11, 20, 21 or s"; empty while none.
    const std::string& error() const { return error_; }
    // Whole blocks read so far.
    std::uint64_t blocks() const { return blocks_; }

private:
    bool endLine(const BlockHandler& onBlock);
    bool fail(std::string_view why);

    std::string line_;  // the line being read, without its LF
    std::string bytes_; // the block being read, as received
    WatchBlock block_;
    int lastRank_ = -1;       // of the block's last line: 0-3 the elements, 4 the scores
    std::uint64_t lines_ = 0; // whole lines read
    std::uint64_t blocks_ = 0;
    std::string error_;
    bool full_ = false;
};

// Puts a block into the scene in one change: each element it has, with the
// values as they came (a shell's marker shown), and the scores as both the
// counters and what the labels show. A snapshot hides the shells it lacks,
// since the scene may hold what an earlier connection showed.
void applyWatchBlock(SceneModel& scene, const WatchBlock& block);

} // namespace tankduel
