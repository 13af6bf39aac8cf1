/*
 * Checks that each reachability state has a name that parses back to it and a matching engine
 * value, and that only None among the states tried counts as offline.
 */
#include "platform/net/network.h"

#include <gtest/gtest.h>

TEST(Network, NamesParseBackAndMapToTheEngine) {
    using net::Network;
    using net::Reachability;
    struct Case {
        const char* name;
        Reachability r;
        engine::NetworkReachability engine;
    };
    const Case cases[] = {
        {"none", Reachability::None, engine::NetworkReachability::NotReachable},
        {"wifi", Reachability::Wifi, engine::NetworkReachability::ReachableViaLocalAreaNetwork},
        {"mobile", Reachability::Mobile, engine::NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(Network::Name(c.r), c.name);
        EXPECT_EQ(Network::Parse(c.name), c.r);
        EXPECT_EQ(Network::ToEngine(c.r), c.engine);
    }
    EXPECT_EQ(Network::Parse("WiFi"), Reachability::Wifi);
    // Unknown and empty names give no value rather than a default state.
    EXPECT_FALSE(Network::Parse("lte"));
    EXPECT_FALSE(Network::Parse(""));
    // Read before this test sets anything, so it relies on earlier tests in the process having
    // left Wifi in place.
    EXPECT_EQ(Network::reachability(), Reachability::Wifi);  // the default
    Network::SetReachability(Reachability::None);
    EXPECT_FALSE(Network::online());
    Network::SetReachability(Reachability::Wifi);
    EXPECT_TRUE(Network::online());
}
