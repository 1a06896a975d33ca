#pragma once
// Failures of the feed. Each carries the name of its kind, which the start-up
// error report shows beside the message.

#include <stdexcept>
#include <string>

namespace tankduel {

class Failure : public std::runtime_error {
public:
    // Remembers the code address it was raised from, for the error report.
    [[gnu::noinline]] explicit Failure(const std::string& message)
        : std::runtime_error(message), address_(__builtin_return_address(0)) {}
    virtual const char* kind() const noexcept = 0;
    const void* address() const noexcept { return address_; }

private:
    const void* address_;
};

#define TANKDUEL_FAILURE(Name)                                                                                         \
    class Name : public Failure {                                                                                      \
    public:                                                                                                            \
        using Failure::Failure;                                                                                        \
        const char* kind() const noexcept override { return #Name; }                                                   \
    }

// A number text that does not read.
TANKDUEL_FAILURE(EConvertError);
// A listening socket that cannot be bound.
TANKDUEL_FAILURE(ECouldNotBindSocket);
// Any other socket call that fails while the listener starts.
TANKDUEL_FAILURE(ESocketError);
// The client closed, or the socket was closed, while a line was awaited.
TANKDUEL_FAILURE(EConnectionClosed);
// More than the line limit before a line feed.
TANKDUEL_FAILURE(ELineTooLong);

#undef TANKDUEL_FAILURE

} // namespace tankduel
