#pragma once
// Standard output for the modes: a buffer over a descriptor, written with
// write(2), so that a write that fails (a full disk, a closed descriptor) is
// known with its error. The first failure fails the stream for good and asks
// the mode to stop (requestStop). A write a stop interrupted (SIGINT while a
// reader lets the pipe fill) fails too, but is no failure of the output.
// A reader that went away raises SIGPIPE, which ends the program quietly.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace tankduel {

class OutputBuffer final : public std::streambuf {
public:
    explicit OutputBuffer(int fd);
    ~OutputBuffer() override;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // The error number of the write that failed; EINTR when a stop
    // interrupted it; 0 while none did.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool writeOut();

    int fd_;
    int error_ = 0;
    char buffer_[4096];
};

// Why writing to `out` failed, in the system's words ("No space left on
// device"); empty when nothing failed, or when a stop interrupted the write.
// Flushes it first.
std::string outputFailure(std::ostream& out);

} // namespace tankduel
