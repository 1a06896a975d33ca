#include "src/feed/line_reader.h"

#include "src/feed/errors.h"

#include <algorithm>
#include <cstring>

namespace tankduel {

namespace {

constexpr std::size_t kMaxBufferBytes = LineReader::kMaxLineBytes + 1 + LineReader::kReceiveBytes;

// The line that ends at the LF `lf`: without it, and without one CR right before it.
std::string_view lineBefore(const char* p, const char* lf) noexcept {
    std::size_t length = static_cast<std::size_t>(lf - p);
    if (length > 0 && p[length - 1] == '\r')
        --length;
    return {p, length};
}

} // namespace

LineReader::Framed LineReader::frame(const char* p, const char* end) noexcept {
    const auto size = static_cast<std::size_t>(end - p);
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', size));
    if (lf == nullptr)
        return {size > kMaxLineBytes ? Framed::Kind::TooLong : Framed::Kind::Incomplete, {}, nullptr};
    if (static_cast<std::size_t>(lf - p) > kMaxLineBytes)
        return {Framed::Kind::TooLong, {}, nullptr};
    return {Framed::Kind::Line, lineBefore(p, lf), lf + 1};
}

bool LineReader::wholeLineBuffered() {
    const std::size_t from = std::max(scanned_, begin_);
    if (from < end_) {
        if (const void* lf = std::memchr(buffer_.get() + from, '\n', end_ - from)) {
            lineEnd_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.get());
            scanned_ = lineEnd_; // found again at once while it is not consumed
            if (lineEnd_ - begin_ > kMaxLineBytes)
                throw ELineTooLong("Max line length exceeded.");
            return true;
        }
    }
    scanned_ = end_;
    if (end_ - begin_ > kMaxLineBytes)
        throw ELineTooLong("Max line length exceeded.");
    return false;
}

std::string_view LineReader::awaitLines() {
    while (!wholeLineBuffered()) {
        if (closed_ || receive(true) != Receive::Data)
            throw EConnectionClosed("Connection Closed Gracefully.");
    }
    return {buffer_.get() + begin_, end_ - begin_};
}

void LineReader::consume(std::size_t bytes) {
    begin_ += std::min(bytes, end_ - begin_);
}

std::string_view LineReader::readLn() {
    awaitLines();
    const char* line = buffer_.get() + begin_;
    const char* lf = buffer_.get() + lineEnd_;
    consume(lineEnd_ - begin_ + 1);
    return lineBefore(line, lf);
}

bool LineReader::isLive() {
    if (end_ > begin_)
        return true;
    if (closed_)
        return false;
    const Receive now = receive(false);
    return (now != Receive::Closed && now != Receive::Failed) || end_ > begin_;
}

void LineReader::releaseBuffer() {
    buffer_.reset();
    capacity_ = begin_ = end_ = scanned_ = 0;
    filledLast_ = false;
    if (onRelease_)
        onRelease_();
}

void LineReader::makeRoom() {
    std::size_t unread = end_ - begin_;
    // Grow while the client keeps filling whatever room there is, so a fast
    // sender gets large receives and a slow one keeps a small buffer.
    bool grow = !buffer_ || unread == capacity_ || (filledLast_ && capacity_ < kMaxBufferBytes);
    if (grow) {
        std::size_t size = buffer_ ? std::min(kMaxBufferBytes, capacity_ * 4) : kFirstBufferBytes;
        auto bigger = std::make_unique_for_overwrite<char[]>(size + 1); // and the NUL after the unread bytes
        if (unread > 0)
            std::memcpy(bigger.get(), buffer_.get() + begin_, unread);
        buffer_ = std::move(bigger);
        capacity_ = size;
    } else if (unread > 0 && (capacity_ - end_ >= capacity_ / 4 || begin_ == 0)) {
        return; // room enough behind the unread bytes
    } else if (unread > 0) {
        // Views handed out earlier are dead by now: the caller asked for more.
        std::memmove(buffer_.get(), buffer_.get() + begin_, unread);
    }
    scanned_ = scanned_ > begin_ ? scanned_ - begin_ : 0;
    begin_ = 0;
    end_ = unread;
}

LineReader::Receive LineReader::receive(bool wait) {
    if (wait && buffer_ && begin_ == end_) {
        // Nothing unread: the buffer is kept only while data keeps coming,
        // so a connection that goes quiet gives its memory back.
        if (Receive now = receive(false); now != Receive::WouldBlock)
            return now;
        releaseBuffer();
    }
    if (!buffer_) {
        // An idle connection costs no buffer: wait for data before allocating.
        if (!wait)
            return Receive::WouldBlock; // nothing read yet, nothing to check
        source_.waitReadable();
    }
    makeRoom();
    std::size_t received = 0;
    const Receive result = source_.receive(buffer_.get() + end_, capacity_ - end_, wait, received);
    if (result == Receive::Data) {
        filledLast_ = received == capacity_ - end_;
        end_ += received;
    } else if (result == Receive::Closed || result == Receive::Failed) {
        closed_ = true;
        failed_ = result == Receive::Failed;
    }
    buffer_[end_] = '\0';
    return result;
}

} // namespace tankduel
