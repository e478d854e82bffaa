/*
 * Exercises HttpClient against a local server, from a plain exchange through error statuses,
 * timeouts, aborts, connection limits and certificate checks to destruction with a request in
 * flight. A test that uses the server registers its handlers, starts it and then reads Domain()
 * for the URL. Send takes a request and a callback, and repeated Poll calls on the test thread
 * drive it until the callback has stored a result. Where timing matters, a Gate shared with the
 * server's handler holds the answer back, so the request is still in flight when the test acts on
 * it.
 */
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testsupport::LocalHttpServer;

// Polls until `done` holds, waiting on the network between polls; gives up after a generous bound.
template <typename Done> bool PollUntil(HttpClient& client, Done done) {
    // The steady clock keeps the bound independent of changes to the system time. 15 s is longer
    // than the 5 s hold of a gate and the 10 s request timeout used below, so those limits run out
    // first.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        client.Poll(10ms);
    }
    return true;
}

// Keeps a copy of the result a callback receives. The callback captures this object's address, so
// a Finished must stay where it is while its request can still report.
struct Finished {
    std::optional<HttpResult> result;
    HttpClient::FinishedCallback Callback() {
        return [this](const HttpResult& r) { result = r; };
    }
    bool Done() const { return result.has_value(); }
};

// A handler that holds its response until released, so a request can be kept in flight.
struct Gate {
    // Guards the flag and both counters, which the server's handlers and the test thread share.
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;
    // The highest number of handlers held at the same moment. Two overlapping holds give 2, while
    // two in succession take the waiting count 1, 0, 1 and leave this at 1.
    int mostWaiting = 0;

    // Blocks the calling handler until the gate opens or the time is up. Waiting releases the
    // lock, so further handlers can enter and Open can set the flag meanwhile. On a gate that is
    // already open it returns at once, but the caller is still counted.
    void Hold(std::chrono::milliseconds atMost) {
        std::unique_lock guard(lock);
        mostWaiting = std::max(mostWaiting, ++waiting);
        changed.notify_all();
        changed.wait_for(guard, atMost, [this] { return open; });
        --waiting;
    }
    int MostWaiting() {
        std::lock_guard guard(lock);
        return mostWaiting;
    }
    // The gate stays open from here on, so a request that arrives later is answered without a
    // hold.
    void Open() {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

// Serves GET `path`, holding each answer at the gate until it opens (at most 5 s).
void ServeHeld(LocalHttpServer& server, Gate& gate, const std::string& path, const std::string& answer) {
    // The gate is captured by reference because test and handler must share it. The answer is
    // captured by value because the string passed in may be a temporary that ends with the call.
    server.Server().Get(path, [&gate, answer](const httplib::Request&, httplib::Response& res) {
        gate.Hold(std::chrono::seconds(5));
        res.set_content(answer, "text/plain");
    });
}

TEST(HttpClient, PostSendsHeadersAndBodyAndReadsTheResponse) {
    LocalHttpServer server;
    // The handler fills these before its reply goes out, so they are complete once the client has
    // reported the response.
    std::string seenBody, seenHeader, seenType;
    server.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        seenBody = req.body;
        seenHeader = req.get_header_value("X-Probe");
        seenType = req.get_header_value("Content-Type");
        // 201 rather than the usual 200 shows that the real status comes through and that success
        // covers more than one code.
        res.status = 201;
        res.set_content("{\"ok\":true}", "application/json");
    });
    server.Start();

    HttpClient client;
    HttpRequest request{"http://" + server.Domain() + "/echo", HttpMethod::Post, "{\"a\":1}", {}};
    request.AddHeader("X-Probe", "42");
    request.AddHeader("Content-Type", "application/json");
    Finished finished;
    client.Send(request, finished.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return finished.Done(); }));

    ASSERT_EQ(finished.result->state, HttpRequestState::Finished) << finished.result->error;
    ASSERT_TRUE(finished.result->response);
    EXPECT_EQ(finished.result->response->statusCode, 201);
    EXPECT_TRUE(finished.result->response->isSuccess);
    EXPECT_EQ(finished.result->response->statusMessage, "Created");
    EXPECT_EQ(finished.result->response->body, "{\"ok\":true}");
    EXPECT_EQ(seenBody, "{\"a\":1}");
    EXPECT_EQ(seenHeader, "42");
    EXPECT_EQ(seenType, "application/json");
    EXPECT_EQ(client.PendingCount(), 0u);
}

// An error status is still a completed exchange: the state is Finished and the response is there
// with its body, and just isSuccess tells it from a good answer.
TEST(HttpClient, ErrorStatusFinishesWithoutSuccess) {
    LocalHttpServer server;
    server.Server().Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("down", "text/plain");
    });
    server.Start();

    HttpClient client;
    Finished finished;
    client.Send({"http://" + server.Domain() + "/broken", HttpMethod::Get, "", {}}, finished.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return finished.Done(); }));

    ASSERT_EQ(finished.result->state, HttpRequestState::Finished);
    EXPECT_EQ(finished.result->response->statusCode, 500);
    EXPECT_FALSE(finished.result->response->isSuccess);
    EXPECT_EQ(finished.result->response->statusMessage, "Internal Server Error");
    EXPECT_EQ(finished.result->response->body, "down");
}

// A failure below HTTP, unlike an error status, leaves no response at all and explains itself in
// the error text.
TEST(HttpClient, RefusedConnectionIsAnError) {
    HttpClient client;
    Finished finished;
    client.Send(
        {"http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/", HttpMethod::Get, "", {}},
        finished.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return finished.Done(); }));

    EXPECT_EQ(finished.result->state, HttpRequestState::Error);
    EXPECT_FALSE(finished.result->response);
    EXPECT_FALSE(finished.result->error.empty());
}

TEST(HttpClient, SlowResponsePastTheRequestTimeoutTimesOut) {
    LocalHttpServer server;
    Gate gate;
    ServeHeld(server, gate, "/slow", "late");
    server.Start();

    HttpClient client;
    // Far below the 5 s the gate may hold the answer, so the timeout must come first.
    client.SetRequestTimeout(300ms);
    Finished finished;
    client.Send({"http://" + server.Domain() + "/slow", HttpMethod::Get, "", {}}, finished.Callback());
    // The outcome is kept and the gate opened before the assertion, because a failing ASSERT
    // returns from the test at once and would leave the handler held until its 5 s are over.
    const bool done = PollUntil(client, [&] { return finished.Done(); });
    gate.Open();
    ASSERT_TRUE(done);

    EXPECT_EQ(finished.result->state, HttpRequestState::TimedOut) << finished.result->error;
    EXPECT_FALSE(finished.result->response);
}

TEST(HttpClient, UnansweredConnectTimesOutAsConnectionTimeout) {
    // A listener with a full accept queue that never accepts: the kernel drops further connection attempts.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // With a backlog of 0 Linux queues about one connection, so the three fillers below are more
    // than enough to fill it.
    ASSERT_EQ(listen(listener, 0), 0);
    // The port was left at 0 for bind, which makes the kernel pick a free one. This reads the
    // chosen port back for the fillers and the URL.
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, because connect on a blocking socket would stall the test itself once the
        // queue is full.
        const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        fillers.push_back(filler);
    }

    HttpClient client;
    // The two limits lie far apart so that the state shows which one ended the request: 300 ms for
    // connecting gives ConnectionTimedOut, whereas the 10 s for the whole request would give
    // TimedOut.
    client.SetConnectTimeout(300ms);
    client.SetRequestTimeout(10s);
    Finished finished;
    client.Send(
        {"http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", HttpMethod::Get, "", {}},
        finished.Callback());
    const bool done = PollUntil(client, [&] { return finished.Done(); });
    // The sockets are closed before the assertion, which would skip the cleanup if it failed.
    for (int filler : fillers) {
        close(filler);
    }
    close(listener);
    ASSERT_TRUE(done);

    EXPECT_EQ(finished.result->state, HttpRequestState::ConnectionTimedOut) << finished.result->error;
}

// Abort itself just takes the request out of flight and returns whether it was there. The callback
// runs in the following Poll, so callers are not called back from inside Abort.
TEST(HttpClient, AbortReportsAbortedOnTheNextPoll) {
    LocalHttpServer server;
    Gate gate;
    ServeHeld(server, gate, "/slow", "late");
    server.Start();

    HttpClient client;
    Finished finished;
    const HttpRequestId id =
        client.Send({"http://" + server.Domain() + "/slow", HttpMethod::Get, "", {}}, finished.Callback());
    client.Poll();
    EXPECT_TRUE(client.Abort(id));
    EXPECT_FALSE(finished.Done()) << "the callback waits for the next poll";
    EXPECT_FALSE(client.Abort(id)) << "an aborted request is no longer in flight";
    // A single Poll without a loop must be enough to deliver the abort.
    client.Poll();
    gate.Open();

    ASSERT_TRUE(finished.Done());
    EXPECT_EQ(finished.result->state, HttpRequestState::Aborted);
    EXPECT_EQ(finished.result->id, id);
    EXPECT_EQ(client.PendingCount(), 0u);
}

// Two requests go to the same server while the gate holds the answers, and the gate's peak count
// shows how many the client let through at once.
TEST(HttpClient, ConnectionLimitPerServerHoldsBackFurtherRequests) {
    struct Case {
        int limit;
        int expectedConcurrent;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}}) {
        LocalHttpServer server;
        Gate gate;
        ServeHeld(server, gate, "/hold", "ok");
        server.Start();

        HttpClient client;
        client.SetMaxConnectionsPerServer(c.limit);
        Finished first, second;
        client.Send({"http://" + server.Domain() + "/hold", HttpMethod::Get, "", {}}, first.Callback());
        client.Send({"http://" + server.Domain() + "/hold", HttpMethod::Get, "", {}}, second.Callback());
        // Give both requests the chance to reach the server before any is answered.
        const auto until = std::chrono::steady_clock::now() + 400ms;
        // With limit 2 the loop ends as soon as both requests are held. With limit 1 the count
        // cannot reach 2, so it runs the full 400 ms, giving a wrongly started second request time
        // to show up.
        while (std::chrono::steady_clock::now() < until && gate.MostWaiting() < 2) {
            client.Poll(10ms);
        }
        // With limit 1 the second request reaches the handler after this and passes the open gate
        // alone, so the peak stays 1.
        gate.Open();
        ASSERT_TRUE(PollUntil(client, [&] { return first.Done() && second.Done(); }));

        EXPECT_EQ(gate.MostWaiting(), c.expectedConcurrent) << "limit " << c.limit;
        EXPECT_EQ(first.result->state, HttpRequestState::Finished);
        EXPECT_EQ(second.result->state, HttpRequestState::Finished);
    }
}

// The same client fetches the same URL twice, so the CA file set in between is what turns the
// refusal into a success.
TEST(HttpClient, HttpsVerifiesThePeerAgainstTheTrustedAuthorities) {
    LocalHttpServer server(LocalHttpServer::Scheme::Https);
    server.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    server.Start();
    const std::string url = "https://" + server.Domain() + "/secure";

    HttpClient client;
    Finished untrusted;
    client.Send({url, HttpMethod::Get, "", {}}, untrusted.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return untrusted.Done(); }));
    EXPECT_EQ(untrusted.result->state, HttpRequestState::Error) << "a self-signed certificate is refused";

    client.SetCaFile(server.CaFile());
    Finished trusted;
    client.Send({url, HttpMethod::Get, "", {}}, trusted.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return trusted.Done(); }));
    ASSERT_EQ(trusted.result->state, HttpRequestState::Finished) << trusted.result->error;
    EXPECT_EQ(trusted.result->response->body, "secret");
}

TEST(HttpClient, OnlyHttpSchemesAreFetched) {
    HttpClient client;
    Finished finished;
    // A file that exists on common Linux systems, so a client that followed the scheme could well
    // succeed instead of reporting an error.
    client.Send({"file:///etc/hostname", HttpMethod::Get, "", {}}, finished.Callback());
    ASSERT_TRUE(PollUntil(client, [&] { return finished.Done(); }));
    EXPECT_EQ(finished.result->state, HttpRequestState::Error);
}

TEST(HttpClient, DestroyingTheClientDropsRequestsWithoutCallbacks) {
    LocalHttpServer server;
    Gate gate;
    ServeHeld(server, gate, "/slow", "late");
    server.Start();
    // Declared outside the block so that it outlives the client, and a late callback would have a
    // valid flag to set.
    bool called = false;
    {
        HttpClient client;
        client.Send({"http://" + server.Domain() + "/slow", HttpMethod::Get, "", {}},
                    [&](const HttpResult&) { called = true; });
        client.Poll(10ms);
    }
    // Opened after the client is gone, so the answer is still being held when the client is
    // destroyed.
    gate.Open();
    EXPECT_FALSE(called);
}

} // namespace
} // namespace engine
