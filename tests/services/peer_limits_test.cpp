#include "services/peer_limits.h"

#include <gmock/gmock.h>

namespace toehold::services {
namespace {

using namespace std::chrono_literals;

class Limits : public testing::Test {
protected:
    std::chrono::steady_clock::time_point time{};
    PeerLimits limits{{.connections = 2, .requestsPerSecond = 2, .burst = 3, .proxies = {"::ffff:10.0.0.5"}},
                      [this] { return time; }};

    /// How many requests in a row the address may make now.
    static int requestsLeft(PeerLimits::Seat& seat) {
        int count = 0;
        while (count < 100 && seat.mayRequest()) ++count;
        return count;
    }
};

TEST_F(Limits, AnAddressHoldsSoManyConnectionsAndNoOtherIsCounted) {
    std::optional first = limits.admit("192.0.2.1");
    const std::optional second = limits.admit("192.0.2.1");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(limits.admit("192.0.2.1"));
    EXPECT_FALSE(limits.admit("::ffff:192.0.2.1")) << "the same address, through an IPv6 socket";
    EXPECT_TRUE(limits.admit("192.0.2.2"));
    first.reset();
    EXPECT_TRUE(limits.admit("192.0.2.1"));

    // A subscriber has a whole /64 to choose from.
    const std::optional third = limits.admit("2001:db8:1:2::1"), fourth = limits.admit("2001:db8:1:2:ffff::9");
    EXPECT_FALSE(limits.admit("2001:db8:1:2:abcd::1"));
    EXPECT_TRUE(limits.admit("2001:db8:1:3::1"));
}

TEST_F(Limits, RequestsComeAtASteadyRateAfterABurst) {
    std::optional seat = limits.admit("192.0.2.1"), other = limits.admit("192.0.2.1");
    EXPECT_EQ(requestsLeft(*seat), 3);
    EXPECT_EQ(requestsLeft(*other), 0) << "the allowance is the address's, not the connection's";
    time += 500ms;
    EXPECT_EQ(requestsLeft(*seat), 1);
    time += 1h;
    EXPECT_EQ(requestsLeft(*seat), 3);

    // Hanging up and coming back renews nothing, though the addresses that have been quiet are forgotten meanwhile.
    seat.reset();
    other.reset();
    time += 1s;
    EXPECT_TRUE(limits.admit("192.0.2.2"));
    std::optional again = limits.admit("192.0.2.1");
    EXPECT_EQ(requestsLeft(*again), 2);
}

TEST_F(Limits, AProxyIsLeftToLimitItsClients) {
    std::vector<PeerLimits::Seat> seats;
    for (int i = 0; i < 10; ++i) seats.push_back(limits.admit("10.0.0.5").value());
    EXPECT_EQ(requestsLeft(seats.back()), 100);
    EXPECT_THROW(PeerLimits({.proxies = {"proxy.example.org"}}), std::invalid_argument);
}

} // namespace
} // namespace toehold::services
