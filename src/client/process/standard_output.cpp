/*
 * Output collects in a 4096-byte put area, and writeOut sends it with write(2) when the area is
 * full, on sync and on destruction. writeOut loops until the area is out or error_ is set. Once
 * error_ is set, every later flush writes nothing and fails. outputFailure flushes a stream and
 * turns its buffer's error into text.
 */
#include "src/client/process/standard_output.h"

#include "src/client/process/stop_request.h"
#include "src/client/words/translate.h"
#include "src/feed/socket_api.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tankduel {

OutputBuffer::OutputBuffer(int fd) : fd_(fd) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

OutputBuffer::~OutputBuffer() {
    sync();
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    if (!writeOut())
        return traits_type::eof();
    // writeOut has just reset the put area, so there is room for the character that triggered the
    // overflow. Returning eof makes the stream fail.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputBuffer::sync() {
    return writeOut() ? 0 : -1;
}

bool OutputBuffer::writeOut() {
    const char* from = pbase();
    const char* const end = pptr();
    while (error_ == 0 && from < end) {
        const ssize_t n = ::write(fd_, from, std::size_t(end - from));
        if (n > 0) {
            from += n;
        } else if (n == 0) {
            // A zero-byte write of a nonempty area counts as an error, so the loop cannot spin
            // forever.
            error_ = EIO;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Someone made the descriptor non-blocking: wait as a blocking write would.
            if (pollStreamUnlessStopped(fd_, POLLOUT, -1) < 0 && stopRequested)
                error_ = EINTR;
        } else if (errno != EINTR || stopRequested) {
            error_ = errno;
        }
    }
    // The area is reset even after a failure, so unwritten bytes are lost rather than retried.
    setp(buffer_, buffer_ + sizeof buffer_); // what failed is dropped
    if (error_ == 0)
        return true;
    // EINTR means a stop was already requested; any other error asks for one here.
    if (error_ != EINTR)
        requestStop();
    return false;
}

std::string outputFailure(std::ostream& out) {
    out.flush();
    if (out.good())
        return {};
    // A stream over some other buffer gets only generic text.
    if (const auto* buffer = dynamic_cast<const OutputBuffer*>(out.rdbuf()))
        return buffer->error() == EINTR ? std::string() : std::strerror(buffer->error());
    return trText("Run", "the write failed");
}

} // namespace tankduel
