// What the acceptor does after a failed accept(): try the next connection at
// once, or wait a moment for descriptors and memory to come back.

#include "src/feed/socket_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using tankduel::AcceptFailure;
using tankduel::classifyAcceptError;

TEST(AcceptFailureTest, PendingNetworkErrorsRetryAtOnceAndShortagesBackOff) {
    struct Case {
        int error;
        AcceptFailure expected;
    };
    const Case cases[] = {
        {EINTR, AcceptFailure::RetryNow},        {ECONNABORTED, AcceptFailure::RetryNow},
        {EPROTO, AcceptFailure::RetryNow},       {EPERM, AcceptFailure::RetryNow},
        {ENETDOWN, AcceptFailure::RetryNow},     {ENOPROTOOPT, AcceptFailure::RetryNow},
        {EHOSTDOWN, AcceptFailure::RetryNow},    {ENONET, AcceptFailure::RetryNow},
        {EHOSTUNREACH, AcceptFailure::RetryNow}, {EOPNOTSUPP, AcceptFailure::RetryNow},
        {ENETUNREACH, AcceptFailure::RetryNow},  {EMFILE, AcceptFailure::BackOff},
        {ENFILE, AcceptFailure::BackOff},        {ENOBUFS, AcceptFailure::BackOff},
        {ENOMEM, AcceptFailure::BackOff},        {EBADF, AcceptFailure::BackOff},
        {EINVAL, AcceptFailure::BackOff},        {0, AcceptFailure::BackOff},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyAcceptError(c.error), c.expected) << std::strerror(c.error);
}

} // namespace
