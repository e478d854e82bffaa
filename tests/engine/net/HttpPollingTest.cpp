/*
 * Checks that stepping a Host is enough to drive an HttpClient registered with that host's
 * HttpPolling, without the test calling Poll itself. A Host has to exist before OfCurrentHost()
 * can return a poller; without one it returns null.
 */
#include "engine/net/HttpPolling.h"
#include "engine/core/Host.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(HttpPolling, HostFramesCarryRequestsToTheirCallbacks) {
    testsupport::LocalHttpServer server;
    server.Server().Get("/ping", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("pong", "text/plain");
    });
    server.Start();
    Host host;
    auto client = std::make_shared<HttpClient>();
    HttpPolling* polling = HttpPolling::OfCurrentHost();
    ASSERT_NE(polling, nullptr);
    EXPECT_EQ(HttpPolling::OfCurrentHost(), polling) << "one poller per host";
    polling->Add(client);
    // Adding the same client again must do no harm: the request below still reports once.
    polling->Add(client);

    int calls = 0;
    std::string body;
    client->Send({"http://" + server.Domain() + "/ping", HttpMethod::Get, "", {}},
                 [&](const HttpResult& result) {
                     ++calls;
                     // On failure the error text takes the body's place, so the comparison with
                     // the expected body prints the cause.
                     body = result.response ? result.response->body : result.error;
                 });
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        host.Step();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(body, "pong");

    client.reset();
    host.Step(2); // a client that is gone is dropped, not polled
}

TEST(HttpPolling, NoHostNoPoller) {
    EXPECT_EQ(HttpPolling::OfCurrentHost(), nullptr);
}

} // namespace
} // namespace engine
