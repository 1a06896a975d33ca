#include "src/feed/line_reader.h"

#include "src/feed/errors.h"

#include <algorithm>
#include <cstring>

namespace tankduel {

namespace {
constexpr std::size_t kMaxBufferBytes = LineReader::kMaxLineBytes + 1 + LineReader::kReceiveBytes;
}

std::optional<std::string_view> LineReader::takeBufferedLine() {
    std::size_t from = std::max(scanned_, begin_);
    if (from < end_) {
        auto* lf = static_cast<const char*>(std::memchr(buffer_.get() + from, '\n', end_ - from));
        if (lf) {
            const char* line = buffer_.get() + begin_;
            std::size_t length = static_cast<std::size_t>(lf - line);
            if (length > kMaxLineBytes)
                throw ELineTooLong("Max line length exceeded.");
            begin_ += length + 1;
            scanned_ = begin_;
            if (length > 0 && line[length - 1] == '\r')
                --length;
            return std::string_view(line, length);
        }
    }
    scanned_ = end_;
    if (end_ - begin_ > kMaxLineBytes)
        throw ELineTooLong("Max line length exceeded.");
    return std::nullopt;
}

std::string_view LineReader::readLn() {
    for (;;) {
        if (auto line = takeBufferedLine())
            return *line;
        if (closed_ || receive(true) != Receive::Data)
            throw EConnectionClosed("Connection Closed Gracefully.");
    }
}

std::optional<std::string_view> LineReader::readBufferedLn() {
    try {
        return takeBufferedLine();
    } catch (const ELineTooLong&) {
        return std::nullopt; // the next readLn meets it again and fails
    }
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
}

void LineReader::makeRoom() {
    std::size_t unread = end_ - begin_;
    // Grow while the client keeps filling whatever room there is, so a fast
    // sender gets large receives and a slow one keeps a small buffer.
    bool grow = !buffer_ || unread == capacity_ || (filledLast_ && capacity_ < kMaxBufferBytes);
    if (grow) {
        std::size_t size = buffer_ ? std::min(kMaxBufferBytes, capacity_ * 4) : kFirstBufferBytes;
        auto bigger = std::make_unique_for_overwrite<char[]>(size);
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
    return result;
}

} // namespace tankduel
