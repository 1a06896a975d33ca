#pragma once
// replay's input as the server will read it: every line ended with an LF,
// an unterminated last one too (the LF is added after the last byte). The
// bytes the line reader has taken are kept until replay has sent or dropped
// them, so each line goes out exactly as it was read, and memory stays
// within the reader's buffer, whatever the input's size.

#include "src/client/process/input_bytes.h"

#include <string>
#include <string_view>

namespace tankduel {

class ReplayInput final : public ByteSource {
public:
    // The file must outlive this.
    explicit ReplayInput(FileBytes& file) : file_(file) {}

    void waitReadable() override { file_.waitReadable(); }
    Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) override;

    // Bytes read and not yet taken, from the start of the next line.
    std::string_view pending() const { return std::string_view(pending_).substr(first_); }
    // The next line's bytes, with its LF; empty when its LF is not pending.
    std::string_view nextLine() const;
    // Drops the first `count` pending bytes.
    void take(std::size_t count);
    // Reads more into pending() past what the line reader took; false at
    // the end (or when the read failed: error()).
    bool readMore();

    int error() const { return file_.error(); }

private:
    FileBytes& file_;
    std::string pending_;
    std::size_t first_ = 0; // pending_ before this is taken
    char last_ = '\n';      // the last byte read; an empty input needs no LF
};

} // namespace tankduel
