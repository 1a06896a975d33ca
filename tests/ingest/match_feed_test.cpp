// Many clients at once through the real listener into one scene: every hit
// is counted exactly, whatever the other connections do. Run under
// ThreadSanitizer by the test script.

#include "src/ingest/connection_batch.h"
#include "tests/support/ephemeral_listener.h"
#include "tests/support/loopback_client.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <string>
#include <thread>
#include <vector>

using namespace tankduel;
using tankduel::testing::LoopbackClient;

namespace {

// The listener feeding one scene, as the window's execute handler does.
class MatchFeedTest : public ::testing::Test {
protected:
    // Sends the text, ends the stream and waits until the server has handled
    // every line and closed its side.
    void stream(const std::string& text) {
        LoopbackClient client(listener.port());
        ASSERT_TRUE(client.connected());
        client.send(text);
        client.shutdownWrite();
        EXPECT_TRUE(client.waitForServerClose());
        EXPECT_EQ(client.sentByServer(), 0u);
    }

    static std::string repeat(const std::string& lines, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += lines;
        return all;
    }

    TFormatSettings settings;
    SceneModel scene;
    tankduel::testing::EphemeralListener listener{
        [this](ConnectionContext& context) { applyNextBatch(context, settings, scene); }};
};

TEST_F(MatchFeedTest, HitsFromConcurrentClientsAreCountedExactly) {
    constexpr int kRounds = 3000;
    constexpr int kRedClients = 3;
    constexpr int kBlueClients = 2;
    constexpr int kBadClients = 20;
    // Tank updates keep each tank at its design place, only turning it.
    const std::string red = "11290 140;0\n10+8 128;90\n11300.5 150;-45\n13 5;5\n";
    const std::string blue = "2120 140;0\n20280 128;180\n2137.9 157.9;370\n";
    const std::string bad = "20abc 128;0\n11290 140;0\n";

    std::vector<std::thread> clients;
    for (int i = 0; i < kRedClients; ++i)
        clients.emplace_back([&] { stream(repeat(red, kRounds)); });
    for (int i = 0; i < kBlueClients; ++i)
        clients.emplace_back([&] { stream(repeat(blue, kRounds)); });
    for (int i = 0; i < kBadClients; ++i)
        clients.emplace_back([&] { stream(bad); });
    for (auto& client : clients)
        client.join();

    auto s = scene.peek();
    EXPECT_EQ(s.label1, kRedClients * kRounds * 2);
    EXPECT_EQ(s.label2, kBlueClients * kRounds * 2);
    EXPECT_EQ(scene.peek().red, s.label1);
    EXPECT_EQ(scene.peek().blue, s.label2);
    EXPECT_EQ(s[Element::BlueTank].x, 280.0f);
}

TEST_F(MatchFeedTest, NewConnectionContinuesTheSameSceneAndScores) {
    stream("20100 100;0\n11110 110;0\n");
    stream("11110 110;0\n");
    auto s = scene.peek();
    EXPECT_EQ(s.label1, 2);
    EXPECT_EQ(s[Element::BlueTank].x, 100.0f);
}

} // namespace
