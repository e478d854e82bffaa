/*
 * Sends requests of several ClientBaseRequest types to a local server and checks what the caller,
 * the server and the per-domain counts see for the ways a request can end. A test sets the static
 * route of an operation type, sends through a request object, and Await polls the shared client
 * until a callback fills an Outcome. The counts in apiDomainConnDict belong to the request type
 * and the client belongs to the NetworkManager singleton, so both outlive a request object. The
 * tests expect to start fresh, with tag 1 and counts at zero, and TearDown therefore ends with a
 * reset of the statics.
 */
#include "backend/ClientBaseRequest.h"
#include "backend/NetworkManager.h"
#include "backend/RequestInput.h"
#include "backend/RequestOperation.h"
#include "backend/RequestOutput.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace game {
namespace {

using namespace std::chrono_literals;
using testsupport::LocalHttpServer;

// Each operation type keeps its own route, set by the test.
template <typename Self, game::Method M> struct Operation : RequestOperation {
    // Without the Self parameter, GetOperation and OtherGetOperation would share one base and so
    // one string, as both use Get. The value outlasts a test, so a test sets the route before it
    // sends.
    static inline std::string route = "/";
    std::string Route() const override { return route; }
    game::Method Method() const override { return M; }
};
struct PostOperation : Operation<PostOperation, game::Method::Post> {};
struct GetOperation : Operation<GetOperation, game::Method::Get> {};
// Differs from GetOperation in type alone, which gives a second GET request type with a table of
// counts of its own.
struct OtherGetOperation : Operation<OtherGetOperation, game::Method::Get> {};

// The JSON library sorts object keys, so ToJson gives level before name:
// {"level":3,"name":"hero"}. The log test compares that exact text, while the POST test parses the
// body and does not depend on the order.
struct LoginInput : RequestInput {
    std::string name = "hero";
    int level = 3;
    std::string ToJson() const override { return nlohmann::json{{"name", name}, {"level", level}}.dump(); }
};
struct TextOutput : RequestOutput {};

using PostRequest = ClientBaseRequest<PostOperation, LoginInput, TextOutput>;
using GetRequest = ClientBaseRequest<GetOperation, RequestInput, TextOutput>;
using OtherGetRequest = ClientBaseRequest<OtherGetOperation, RequestInput, TextOutput>;

// A domain with no entry is recorded as a failure, since the 0 returned for it would otherwise
// look like a real count of zero.
template <typename Request> std::int32_t CountOf(const std::string& domain) {
    for (const auto& [entry, count] : Request::apiDomainConnDict) {
        if (entry == domain) {
            return count;
        }
    }
    ADD_FAILURE() << "no count for " << domain;
    return 0;
}

// What a request reported, whichever way it ended.
struct Outcome {
    // Both stay empty until a callback runs, so a set error tells a failure from a success even
    // when the text is empty.
    std::optional<std::string> output;
    std::optional<NetworkError> error;

    // The lambda captures this, so the Outcome must outlive the request and keep its address until
    // a callback has run.
    RequestSuccess<TextOutput> Success() {
        return [this](const TextOutput& o) { output = o.output; };
    }
    RequestFail Fail() {
        return [this](const NetworkError& e) { error = e; };
    }
    bool Done() const { return output || error; }
};

// Holds slow responses until the test ends.
struct Gate {
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    // Runs in the server's handler, not in the test. The wait ends when the gate opens or after 5
    // seconds, so a test that stops early cannot block the server for good. The predicate also
    // covers spurious wake-ups and a gate opened before the handler got here.
    void Hold() {
        std::unique_lock guard(lock);
        changed.wait_for(guard, 5s, [this] { return open; });
    }
    void Open() {
        std::lock_guard guard(lock);
        open = true;
        changed.notify_all();
    }
};

// Gives a test a running HTTPS server as its one configured domain. The handler for /login writes
// the seen fields before its response goes out, so a test reads them after Await has returned.
class ClientBaseRequestTest : public testing::Test {
protected:
    void SetUp() override {
        server.Server().Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            // The marker tells a header that was absent from one sent empty, and from a handler
            // that did not run, which leaves the field as an empty string.
            seenAuthorization =
                req.has_header("Authorization") ? req.get_header_value("Authorization") : "<none>";
            seenContentType = req.get_header_value("Content-Type");
            seenBody = req.body;
            res.set_content("{\"session\":\"s1\"}", "application/json");
        });
        server.Server().Get("/status", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("fine", "text/plain");
        });
        server.Server().Get("/echo-auth", [](const httplib::Request& req, httplib::Response& res) {
            // The query picks the status, so one handler returns the token in the body of a
            // success and of a failure, and both log paths have something to hide.
            res.status = req.get_param_value("fail") == "1" ? 500 : 200;
            res.set_content("you sent " + req.get_header_value("Authorization"), "text/plain");
        });
        server.Server().Get("/broken-json", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"code\":\"E500\",\"message\":\"boom\"}", "application/json");
        });
        server.Server().Get("/broken-text", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>oops</html>", "text/html");
        });
        server.Server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.Hold();
            res.set_content("late", "text/plain");
        });
        server.Start();
        Configure(server.Domain(), {});
    }

    // Closes the client's connections before the servers go, so they stop at once.
    void TearDown() override {
        // A handler may still sit in Hold, for instance after the client timed out. Opening the
        // gate first lets it finish instead of keeping the server busy for the rest of the 5
        // seconds.
        gate.Open();
        engine::StaticResets::ResetAll();
    }

    // Starts from default settings rather than the current ones, so nothing carries over from an
    // earlier call. The request timeout of 1 lies well below the 5 seconds of the gate, which
    // makes /slow end in a timeout. The certificate file is that of the fixture's server even if
    // the primary is another address.
    void Configure(const std::string& primary, std::vector<std::string> backUps) {
        NetworkSettings settings;
        settings.serverDomain = primary;
        settings.backUpServerDomains = std::move(backUps);
        settings.requestTimeout = 1;
        settings.connectionTimeout = 5;
        settings.caFile = server.CaFile();
        NetworkManager::Instance().ApplySettings(settings);
    }

    // Nothing else drives the client in these tests, so callbacks arrive because this loop polls.
    // The limit of 15 seconds is longer than the gate's 5 and the request timeout, so false means
    // that neither callback came.
    static bool Await(const Outcome& outcome) {
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (!outcome.Done() && std::chrono::steady_clock::now() < deadline) {
            NetworkManager::Instance().Client().Poll(10ms);
        }
        return outcome.Done();
    }

    LocalHttpServer server{LocalHttpServer::Scheme::Https};
    Gate gate;
    std::string seenAuthorization, seenContentType, seenBody;
};

TEST_F(ClientBaseRequestTest, PostSendsTheJsonBodyWithTheBearerTokenOverHttps) {
    PostOperation::route = "/login";
    PostRequest request;
    request.ConfigHttpHeader(true, "tok-123");
    EXPECT_EQ(request.Path(false), "https://" + server.Domain() + "/login");

    Outcome outcome;
    const std::string tag = request.Request(outcome.Success(), outcome.Fail());
    // Tags are text and a fresh manager starts them at 1.
    EXPECT_EQ(tag, "1");
    EXPECT_TRUE(NetworkManager::Instance().HasRequest(tag));
    ASSERT_TRUE(Await(outcome));

    // The message reads outcome.error only if the assertion fails. Await has returned true by
    // then, so with no output the error must be set.
    ASSERT_TRUE(outcome.output) << outcome.error->ToString();
    EXPECT_EQ(*outcome.output, "{\"session\":\"s1\"}");
    EXPECT_EQ(seenAuthorization, "Bearer tok-123");
    EXPECT_EQ(seenContentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse(seenBody), (nlohmann::json{{"name", "hero"}, {"level", 3}}));
    // A success raises the domain's count by one, here from 0 to 1.
    EXPECT_EQ(CountOf<PostRequest>(server.Domain()), 1);
    EXPECT_FALSE(NetworkManager::Instance().HasRequest(tag));
}

// Headers are asked for but the token is empty. The Authorization header must then be left out
// altogether, not sent as a bare "Bearer ".
TEST_F(ClientBaseRequestTest, EmptyTokenSendsOnlyTheContentType) {
    PostOperation::route = "/login";
    PostRequest request;
    request.ConfigHttpHeader(true, "");
    Outcome outcome;
    request.Request(outcome.Success(), outcome.Fail());
    ASSERT_TRUE(Await(outcome));
    EXPECT_EQ(seenAuthorization, "<none>");
    EXPECT_EQ(seenContentType, "application/json");
}

TEST_F(ClientBaseRequestTest, GetUsesHttpsUnlessPlainHttpIsAskedFor) {
    GetOperation::route = "/status";
    GetRequest request;
    request.ConfigHttpHeader(true, "tok-123");
    // With true as argument, the scheme depends on IsHttpForGetRequest: https by default, and http
    // once it is switched on, as the second half shows.
    EXPECT_EQ(request.Path(true), "https://" + server.Domain() + "/status");
    Outcome secure;
    request.Request(secure.Success(), secure.Fail());
    ASSERT_TRUE(Await(secure));
    ASSERT_TRUE(secure.output) << secure.error->ToString();
    EXPECT_EQ(*secure.output, "fine");

    LocalHttpServer plain;
    plain.Server().Get("/status", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("plain", "text/plain");
    });
    plain.Start();
    OtherGetOperation::route = "/status";
    OtherGetRequest plainRequest;
    // The request object already exists when the settings change, and Path must still give the new
    // domain. The domain is therefore looked up at the time of use, not fixed in the constructor.
    Configure(plain.Domain(), {});
    plainRequest.IsHttpForGetRequest(true);
    EXPECT_EQ(plainRequest.Path(true), "http://" + plain.Domain() + "/status");
    Outcome clear;
    plainRequest.Request(clear.Success(), clear.Fail());
    ASSERT_TRUE(Await(clear));
    ASSERT_TRUE(clear.output) << clear.error->ToString();
    EXPECT_EQ(*clear.output, "plain");
}

// The code comes from the HTTP status, 500, and not from the "E500" in the body. The message is
// taken from a JSON body, "boom", and stays empty when the body is HTML that cannot be parsed.
TEST_F(ClientBaseRequestTest, HttpErrorStatusFailsWithItsCodeAndLeavesTheCount) {
    struct Case {
        const char* route;
        const char* message;
    };
    for (const Case c : {Case{"/broken-json", "boom"}, Case{"/broken-text", ""}}) {
        GetOperation::route = c.route;
        GetRequest request;
        Outcome outcome;
        request.Request(outcome.Success(), outcome.Fail());
        ASSERT_TRUE(Await(outcome));
        ASSERT_TRUE(outcome.error) << c.route;
        EXPECT_EQ(outcome.error->state, ErrorState::Unknown) << c.route;
        EXPECT_EQ(outcome.error->code, 500) << c.route;
        EXPECT_EQ(outcome.error->message, c.message) << c.route;
        // The domain did answer, so an error status neither raises nor lowers its count. It is
        // still 0 after the second case, which would show a change that adds up.
        EXPECT_EQ(CountOf<GetRequest>(server.Domain()), 0) << c.route;
    }
}

// The gate stays shut, so the handler outlasts the request timeout. No HTTP status was received,
// hence code 0, and the domain pays for its silence: its count goes from 0 to -1.
TEST_F(ClientBaseRequestTest, SlowResponseTimesOutAndLowersTheCount) {
    GetOperation::route = "/slow";
    GetRequest request;
    Outcome outcome;
    request.Request(outcome.Success(), outcome.Fail());
    ASSERT_TRUE(Await(outcome));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->state, ErrorState::TimedOut);
    EXPECT_EQ(outcome.error->code, 0);
    EXPECT_EQ(outcome.error->message, "Processing the request Timed Out!");
    EXPECT_EQ(CountOf<GetRequest>(server.Domain()), -1);
}

TEST_F(ClientBaseRequestTest, RefusedConnectionIsATransportFailure) {
    const std::string closed = "127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    Configure(closed, {});
    GetOperation::route = "/status";
    GetRequest request;
    Outcome outcome;
    request.Request(outcome.Success(), outcome.Fail());
    ASSERT_TRUE(Await(outcome));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->state, ErrorState::Error);
    EXPECT_EQ(outcome.error->code, 0);
    EXPECT_TRUE(outcome.error->message.starts_with("Request Finished with Error! "))
        << outcome.error->message;
    // What follows the prefix is the transport's own text, which may differ between systems, so
    // the test asks just that there is some.
    EXPECT_GT(outcome.error->message.size(), std::string("Request Finished with Error! ").size());
    EXPECT_EQ(CountOf<GetRequest>(closed), -1);
}

TEST_F(ClientBaseRequestTest, AbortReportsAbortedAndForgetsTheTag) {
    GetOperation::route = "/slow";
    GetRequest request;
    Outcome outcome;
    const std::string tag = request.Request(outcome.Success(), outcome.Fail());
    // Polling once before the abort gives the transfer a chance to start. The next test aborts
    // without any poll, so both moments are covered.
    NetworkManager::Instance().Client().Poll();
    NetworkManager::Instance().AbortRequest(tag);
    // The tag is gone as soon as AbortRequest returns. Whether the callback has run by then is
    // left open, so the test still awaits it.
    EXPECT_FALSE(NetworkManager::Instance().HasRequest(tag));
    ASSERT_TRUE(Await(outcome));

    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->ToString(), "Request state :Aborted\n Return code:0\n message:Request Aborted!");
    EXPECT_EQ(CountOf<GetRequest>(server.Domain()), 0) << "an abort says nothing about the domain";
}

// One request object may have several requests in flight. They get separate tags and callbacks,
// and AbortAll must report to both, not just empty the table.
TEST_F(ClientBaseRequestTest, AbortAllAbortsEveryRequestInFlight) {
    GetOperation::route = "/slow";
    GetRequest request;
    Outcome first, second;
    EXPECT_EQ(request.Request(first.Success(), first.Fail()), "1");
    EXPECT_EQ(request.Request(second.Success(), second.Fail()), "2");
    EXPECT_EQ(NetworkManager::Instance().RequestCount(), 2u);
    NetworkManager::Instance().AbortAll();
    EXPECT_EQ(NetworkManager::Instance().RequestCount(), 0u);
    ASSERT_TRUE(Await(first));
    ASSERT_TRUE(Await(second));
    ASSERT_TRUE(first.error && second.error);
    EXPECT_EQ(first.error->state, ErrorState::Aborted);
    EXPECT_EQ(second.error->state, ErrorState::Aborted);
}

// The domain with the highest count is used. Counts run as (primary, backup): (0, 0) picks the
// primary, its refusal gives (-1, 0) and picks the backup, and the answer gives (-1, 1). Two
// failures of the backup bring (-1, -1), where the tie goes back to the primary, and its answer
// ends at (0, -1).
TEST_F(ClientBaseRequestTest, FailsOverToABackupAndRegainsThePrimary) {
    const int primaryPort = testsupport::ClosedPort();
    const std::string primary = "127.0.0.1:" + std::to_string(primaryPort);
    Configure(primary, {server.Domain(), primary});
    GetOperation::route = "/status";
    GetRequest request;
    EXPECT_EQ(request.ApiDomain(), primary) << "no answers yet: the primary";
    EXPECT_EQ(GetRequest::apiDomainConnDict.size(), 2u) << "a domain listed twice is counted once";

    auto send = [&] {
        Outcome outcome;
        request.Request(outcome.Success(), outcome.Fail());
        // The lambda returns a value, so a fatal ASSERT cannot be used here. The Outcome is handed
        // back after the wait because the callbacks point at the local one.
        EXPECT_TRUE(Await(outcome));
        return outcome;
    };
    EXPECT_TRUE(send().error) << "the primary refuses";
    EXPECT_EQ(request.ApiDomain(), server.Domain());
    EXPECT_TRUE(send().output) << "the backup answers";
    EXPECT_EQ(CountOf<GetRequest>(server.Domain()), 1);

    // The backup goes down and the primary comes back on its old port.
    server.Stop();
    // The port must be the one from before, because the counts are kept under the domain text,
    // port included.
    LocalHttpServer revived(LocalHttpServer::Scheme::Https, primaryPort);
    revived.Server().Get("/status", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("back", "text/plain");
    });
    revived.Start();
    // Works on a copy of the current settings so that both domains stay as they are; just the
    // certificate file changes to that of the new server. The counts survive ApplySettings: the
    // backup still has its 1 and needs two failures to reach -1.
    NetworkSettings settings = NetworkManager::Instance().Settings();
    settings.caFile = revived.CaFile();
    NetworkManager::Instance().ApplySettings(settings);

    EXPECT_TRUE(send().error);
    EXPECT_TRUE(send().error);
    EXPECT_EQ(CountOf<GetRequest>(server.Domain()), -1);
    EXPECT_EQ(request.ApiDomain(), primary) << "equal counts: the one entered first";
    const Outcome regained = send();
    ASSERT_TRUE(regained.output);
    EXPECT_EQ(*regained.output, "back");
    EXPECT_EQ(CountOf<GetRequest>(primary), 0);
    EXPECT_EQ(request.ApiDomain(), primary);
}

TEST_F(ClientBaseRequestTest, EachRequestTypeKeepsItsOwnCounts) {
    GetOperation::route = "/status";
    OtherGetOperation::route = "/status";
    GetRequest request;
    Outcome outcome;
    request.Request(outcome.Success(), outcome.Fail());
    ASSERT_TRUE(Await(outcome));
    OtherGetRequest other;
    // Asking for the domain enters the configured domains in this type's table without sending.
    // CountOf would otherwise find no entry and fail.
    other.ApiDomain();
    EXPECT_EQ(CountOf<GetRequest>(server.Domain()), 1);
    EXPECT_EQ(CountOf<OtherGetRequest>(server.Domain()), 0);
}

TEST_F(ClientBaseRequestTest, WithoutDomainTheRouteIsTheWholeAddress) {
    GetOperation::route = "https://" + server.Domain() + "/status";
    GetRequest request;
    // The route already holds scheme and domain, so nothing may be put in front of it.
    request.ConfigHttpDomain(false);
    EXPECT_EQ(request.Path(true), GetOperation::route);
    Outcome outcome;
    request.Request(outcome.Success(), outcome.Fail());
    ASSERT_TRUE(Await(outcome));
    ASSERT_TRUE(outcome.output);
    // The request succeeded, which would have raised a count had a domain been used. The check
    // needs a table with no entries left by an earlier test.
    EXPECT_TRUE(GetRequest::apiDomainConnDict.empty()) << "no domain was chosen or counted";
}

// Collects the lines of both log channels, the manager's own and the engine's, while the server
// sends the token back in a success and in an error.
TEST_F(ClientBaseRequestTest, NoLogLineCarriesTheToken) {
    const std::string token = "tok-SECRET-77";
    std::vector<std::string> lines;
    NetworkManager::Instance().NetworkLogWritten().Add(
        [&](const std::string& line) { lines.push_back(line); });
    const auto hostToken = engine::Log::MessageLogged().Add(
        [&](engine::LogType, const std::string& line) { lines.push_back(line); });

    GetOperation::route = "/echo-auth";
    OtherGetOperation::route = "/echo-auth?fail=1";
    PostOperation::route = "/login";
    GetRequest echo;
    // This is the one request that sets the header, yet /login, called last by another request
    // type, still receives the token. The header stays in force for later requests.
    echo.ConfigHttpHeader(true, token);
    OtherGetRequest echoFail;
    PostRequest login;
    // The three request types differ, so their calls are wrapped in one std::function type that
    // the loop can go through.
    for (auto send : {std::function<std::string(Outcome&)>(
                          [&](Outcome& o) { return echo.Request(o.Success(), o.Fail()); }),
                      std::function<std::string(Outcome&)>(
                          [&](Outcome& o) { return echoFail.Request(o.Success(), o.Fail()); }),
                      std::function<std::string(Outcome&)>(
                          [&](Outcome& o) { return login.Request(o.Success(), o.Fail()); })}) {
        Outcome outcome;
        send(outcome);
        ASSERT_TRUE(Await(outcome));
    }
    engine::Log::MessageLogged().Remove(hostToken);

    EXPECT_EQ(seenAuthorization, "Bearer " + token) << "the token still reaches the server";
    const std::string address = "https://" + server.Domain() + "/echo-auth";
    // These lines must be present word for word, including the missing space in "Unknownwith".
    // They prove that the logging took place, since the search for the token below would also pass
    // on an empty log.
    const std::vector<std::string> expectedLines{
        "url: " + address,
        "request.Uri :  " + address,
        "request succeed with response : you sent ***",
        "error state : you sent ***",
        "request finished but fail",
        "HandleFailRequest with error state : Unknownwith error msg : ",
        std::string("Request Body : {\"level\":3,\"name\":\"hero\"}"),
        std::string("Request with body : {}")};
    for (const std::string& expected : expectedLines) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end())
            << "missing log line: " << expected;
    }
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        // The header's name is barred as well, so a line that lists the headers fails even with
        // the token masked.
        EXPECT_EQ(line.find("Authorization"), std::string::npos) << line;
    }
}

} // namespace
} // namespace game
