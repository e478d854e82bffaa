#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

/// How a request ended. Every request ends in exactly one of these.
enum class HttpRequestState { Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

/// What to send: address, method, headers and (for POST) the body bytes.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    /// Appends a header; the same name may appear more than once.
    void AddHeader(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
    }
};

/// The server's answer to a request that finished.
struct HttpResponse {
    int statusCode = 0;
    /// True for a 2xx status.
    bool isSuccess = false;
    /// The reason phrase of the status line ("OK", "Internal Server Error"); empty over HTTP/2.
    std::string statusMessage;
    std::string body;
};

using HttpRequestId = std::uint64_t;

/// The final state of a request, handed to its finished-callback.
struct HttpResult {
    HttpRequestId id = 0;
    HttpRequestState state = HttpRequestState::Error;
    std::string url;
    /// Why the transfer failed; empty when it finished.
    std::string error;
    /// Present only when the state is Finished.
    std::optional<HttpResponse> response;
};

/// An asynchronous HTTP client. Transfers progress only inside `Poll`, and every finished-callback runs
/// there, so callbacks run on the thread that polls (the main thread). TLS peers are always verified.
class HttpClient {
public:
    using FinishedCallback = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Most connections open at once to one host; 0 means no limit. Further requests wait their turn.
    void SetMaxConnectionsPerServer(int limit);
    /// Longest time a whole request may take, from sending to the last byte; 0 means no limit.
    void SetRequestTimeout(std::chrono::milliseconds timeout);
    /// Longest time connecting (incl. the TLS handshake) may take; 0 means the library's default.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    /// A PEM file of certificate authorities to trust instead of the system's; empty restores the system's.
    void SetCaFile(std::string path);

    /// Starts a request; `onFinished` runs once, from a later `Poll`, unless the client is destroyed first.
    HttpRequestId Send(HttpRequest request, FinishedCallback onFinished);
    /// Stops a request in flight; its callback reports Aborted on the next `Poll`. False for unknown ids.
    bool Abort(HttpRequestId id);
    /// Moves every transfer forward and runs the callbacks of those that ended. Waits up to `wait` for
    /// network activity first (0: does not wait), so a caller without a frame clock need not spin.
    void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
    /// Requests sent whose callback has not run yet.
    std::size_t PendingCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
