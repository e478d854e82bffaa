/*
 * Checks where the network manager gets its settings, how it numbers and forgets requests, when it
 * delivers a response, and how an error reads as text. The tests work on the singletons directly,
 * without a fixture. Delivery needs a running host: a request is handed over at once, but its
 * callback waits for a frame.
 */
#include "backend/NetworkManager.h"
#include "data/NetworkConfigLoader.h"
#include "engine/core/Host.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace game {
namespace {

using namespace std::chrono_literals;

// Nothing applies settings first, so this pins what the manager holds from its first use.
TEST(NetworkManager, StartsFromTheShippedNetworkConfiguration) {
    const NetworkConfigLoader& config = NetworkConfigLoader::Instance();
    const NetworkSettings& settings = NetworkManager::Instance().Settings();
    EXPECT_EQ(settings.serverDomain, config.GetServerDomain());
    EXPECT_EQ(settings.backUpServerDomains, config.GetBackUpServerDomain());
    EXPECT_EQ(settings.maxConnectionPerServer, config.MaxConnectionPerServer());
    EXPECT_EQ(settings.requestTimeout, config.RequestTimeout());
    EXPECT_EQ(settings.connectionTimeout, config.ConnectionTimeout());
}

TEST(NetworkSettings, FollowTheServerSwitch) {
    NetworkConfigLoader& config = NetworkConfigLoader::Instance();
    // With equal domains the test could not tell the two sides of the switch apart.
    ASSERT_NE(config.DevSerDomain(), config.ProServerDomain());
    config.SetIsProductServer(false);
    // FromConfig reads the switch when it is called and returns a value, so dev keeps its domains
    // after the switch is turned. On the development side the backup list is the development
    // domain itself.
    const NetworkSettings dev = NetworkSettings::FromConfig(config);
    config.SetIsProductServer(true);
    const NetworkSettings pro = NetworkSettings::FromConfig(config);
    EXPECT_EQ(dev.serverDomain, config.DevSerDomain());
    EXPECT_EQ(dev.backUpServerDomains, std::vector<std::string>{config.DevSerDomain()});
    EXPECT_EQ(pro.serverDomain, config.ProServerDomain());
    EXPECT_EQ(pro.backUpServerDomains, config.BackUpServerDomain());
    EXPECT_EQ(dev.requestTimeout, config.RequestTimeout());
    EXPECT_TRUE(dev.caFile.empty()) << "the system's authorities unless a test says otherwise";
}

TEST(NetworkManager, TheHostDeliversResponsesFrameByFrame) {
    testsupport::LocalHttpServer server;
    std::string seenBody;
    server.Server().Post("/save", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        res.set_content("saved", "text/plain");
    });
    server.Start();
    engine::Host host;
    NetworkManager& manager = NetworkManager::Instance();
    manager.ConfigHTTPHeader({{"Content-Type", "application/json"}});

    std::optional<std::string> response;
    // Both callbacks fill the same optional. A failure thus ends the loop at once, and its text
    // shows up in the comparison with "saved" instead of a bare timeout.
    const std::string tag = manager.PostRequest(
        "http://" + server.Domain() + "/save", "{\"coins\":\"1.5K\"}",
        [&](const std::string& text) { response = text; },
        [&](const NetworkError& error) { response = error.ToString(); });
    EXPECT_FALSE(response) << "nothing is delivered outside a frame";
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!response && std::chrono::steady_clock::now() < deadline) {
        host.Step();
    }
    EXPECT_EQ(response, "saved");
    EXPECT_EQ(seenBody, "{\"coins\":\"1.5K\"}");
    EXPECT_FALSE(manager.HasRequest(tag));
    engine::StaticResets::ResetAll(); // the manager goes before the host and the server
}

// The port is closed, but nothing polls here, so neither request can finish and the count of 2 is
// stable. GET and POST draw from one sequence of tags, and null callbacks are accepted, also when
// a request is aborted.
TEST(NetworkManager, TagsCountUpAndUnknownTagsAreIgnored) {
    NetworkManager& manager = NetworkManager::Instance();
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
    EXPECT_EQ(manager.GetRequest(closed, nullptr, nullptr), "1");
    EXPECT_EQ(manager.PostRequest(closed, "", nullptr, nullptr), "2");
    manager.AbortRequest("7");
    EXPECT_EQ(manager.RequestCount(), 2u);
    manager.AbortRequest("1");
    EXPECT_FALSE(manager.HasRequest("1"));
    EXPECT_TRUE(manager.HasRequest("2"));
}

// The text has no line break at the end, and an empty message still leaves its "message:" label.
TEST(NetworkError, ToStringNamesTheStateOnThreeLines) {
    struct Case {
        NetworkError error;
        const char* text;
    };
    const Case cases[] = {
        {{ErrorState::TimedOut, 0, "Processing the request Timed Out!"},
         "Request state :TimedOut\n Return code:0\n message:Processing the request Timed Out!"},
        {{ErrorState::Unknown, 500, ""}, "Request state :Unknown\n Return code:500\n message:"},
        {{ErrorState::ConnectionTimedOut, 0, "Connection Timed Out!"},
         "Request state :ConnectionTimedOut\n Return code:0\n message:Connection Timed Out!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error.ToString(), c.text);
    }
}

} // namespace
} // namespace game
