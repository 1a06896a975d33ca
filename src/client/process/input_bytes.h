#pragma once
// Byte sources for reading lines the way the server reads a connection, when
// the lines come from a file, a pipe or memory instead of a socket.

#include "src/feed/byte_source.h"

#include <string>
#include <string_view>

namespace tankduel {

// A file descriptor read with read(2): a file, a pipe, a terminal. A stop
// request (Ctrl-C) fails the read, with EINTR, also while a quiet pipe or
// FIFO has nothing to read.
class FileBytes final : public ByteSource {
public:
    explicit FileBytes(int fd) : fd_(fd) {}

    void waitReadable() override;
    Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) override;

    // The error number of the read that failed.
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Opens a file to read its lines: not inherited by child processes, and its
// bytes as they are (binary, on Windows); -1 with errno set when it fails.
int openForReading(const std::string& path);

// Bytes in memory, then the end. The text must outlive the source.
class TextBytes final : public ByteSource {
public:
    explicit TextBytes(std::string_view text) : rest_(text) {}

    void waitReadable() override {}
    Receive receive(char* into, std::size_t room, bool wait, std::size_t& received) override;

private:
    std::string_view rest_;
};

} // namespace tankduel
