#pragma once
// What a connection's lines did, kept by its own worker: plain integers and a
// copy of the failing number text's details, no lock, no atomic, no
// allocation. The execute handler adds each batch once the scene has applied
// it; the listener hands the tally on when the connection ends.

#include "src/feed/number_fault.h"
#include "src/feed/position_batch.h"

#include <cstdint>

namespace tankduel {

struct LineCounts {
    std::int64_t applied = 0; // lines of the four elements whose numbers all read
    std::int64_t ignored = 0; // lines of no element, empty ones included
    std::int64_t hits = 0;    // shells of these lines that scored

    // Lines taken so far: the failing line, if any, is neither applied nor ignored.
    std::int64_t lines() const { return applied + ignored; }
};

struct ConnectionTally {
    LineCounts counts;
    bool numberFailed = false; // the last batch ended with a number text that did not read
    NumberReason reason;       // when numberFailed: why, for line counts.lines() + 1

    // Adds a batch that was read with `separator` and applied, scoring `hits`.
    void add(const PositionBatch& batch, int hits, char16_t separator) noexcept;
};

} // namespace tankduel
