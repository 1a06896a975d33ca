#pragma once
// Reads LF-terminated lines from a byte source (a connected socket).
//
// Owned and used by the connection's own worker only. A line is returned as
// its bytes without the LF and without one CR right before it; each byte is
// one character as byte_text.h says, decoded where the line is shown.
// The input buffer is allocated only once data arrives and never holds more
// than the line limit plus one receive: a client that sends faster than its
// lines are handled is held back by TCP flow control.

#include "src/feed/byte_source.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace tankduel {

class LineReader {
public:
    static constexpr std::size_t kMaxLineBytes = 16384; // before the LF, a CR included
    static constexpr std::size_t kReceiveBytes = 64 * 1024;
    static constexpr std::size_t kFirstBufferBytes = 4 * 1024;

    // The source must outlive the reader.
    explicit LineReader(ByteSource& source) : source_(source) {}

    // Waits, without time limit, for the next whole line. The view stays
    // valid until the next call. Throws ELineTooLong when more than
    // kMaxLineBytes stand before an LF, and EConnectionClosed when the client
    // closed (an incomplete last line is dropped) or the receive failed.
    std::string_view readLn();

    // Waits as readLn does, until a whole line has arrived, and gives every
    // byte received and not yet handed out: that line, the lines that came
    // with it, perhaps the start of another. Nothing is taken out: consume()
    // does that. The view stays valid until the next receive, which only
    // awaitLines, readLn and isLive make. The byte right after it is a NUL,
    // which a reader may stop at instead of comparing with the view's end.
    // Throws as readLn does.
    std::string_view awaitLines();
    // Takes the first `bytes` unread bytes out as handed out: whole lines of
    // the view awaitLines gave, their LFs included.
    void consume(std::size_t bytes);

    // Where a line that starts at `p` ends, its bytes running to `end`: the
    // line without its LF and without one CR right before it, and the byte
    // after the LF. Incomplete: no LF yet; TooLong: more than kMaxLineBytes
    // before the LF (or, without one, more than that already).
    struct Framed {
        enum class Kind { Line, Incomplete, TooLong } kind;
        std::string_view line;
        const char* next = nullptr;
    };
    static Framed frame(const char* p, const char* end) noexcept;

    // After a handled line: takes in what has already arrived, without
    // waiting. True while the socket is open or unread bytes remain.
    bool isLive();

    // Drops the buffer early, for a connection that has ended.
    void releaseBuffer();
    // Called whenever the buffer is given back (the connection went quiet or
    // ended), so that its owner gives back what it keeps for the buffer's
    // lines too. Set it before the first read.
    void setOnRelease(std::function<void()> release) { onRelease_ = std::move(release); }

    // How the input ended, once it has: with a failed receive (a reset)
    // rather than the peer's orderly close.
    bool failed() const { return failed_; }
    // Bytes received and not yet handed out as a line: at the end, those of
    // an incomplete last line, which is never delivered.
    std::size_t unreadBytes() const { return end_ - begin_; }

    // Bytes the buffer can hold now (for tests of its growth).
    std::size_t capacity() const { return capacity_; }

private:
    using Receive = ByteSource::Receive;
    // True when the unread bytes start with a whole line, which ends at
    // lineEnd_; throws ELineTooLong past the limit.
    bool wholeLineBuffered();
    Receive receive(bool wait);
    void makeRoom();

    ByteSource& source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;   // first unread byte
    std::size_t end_ = 0;     // one past the last received byte
    std::size_t scanned_ = 0; // bytes before this hold no LF
    std::size_t lineEnd_ = 0; // the first unread LF, once wholeLineBuffered() found it
    bool closed_ = false;
    bool failed_ = false;
    bool filledLast_ = false; // the last receive took all the room there was
    std::function<void()> onRelease_;
};

} // namespace tankduel
