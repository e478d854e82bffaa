#pragma once

#include "backend/NetworkError.h"
#include "backend/NetworkSettings.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"
#include "kit/Singleton.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

using OnSuccess = std::function<void(const std::string& response)>;
using OnFail = std::function<void(const NetworkError& error)>;

/// Sends the backend's requests: owns the HTTP client, the common headers and the requests in flight.
/// Callbacks run on the main thread, from the client's poll.
class NetworkManager : public Singleton<NetworkManager> {
public:
    NetworkManager();

    /// Replaces the common headers sent with every request.
    void ConfigHTTPHeader(std::map<std::string, std::string> header);
    /// Sends a POST with the UTF-8 bytes of `body`; returns the request's tag.
    std::string PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess,
                            OnFail onFail);
    /// Sends a GET; returns the request's tag.
    std::string GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail);
    /// Aborts the request under `tag`, if any, and forgets the tag; its failure callback reports Aborted.
    void AbortRequest(const std::string& tag);
    /// Aborts every request in flight and forgets them all.
    void AbortAll();
    /// There are no default headers: callers set them with `ConfigHTTPHeader`.
    void ConfigDefaultHeader() {}

    /// Applies backend addresses and client settings (connection limit, time-outs, trusted certificates).
    void ApplySettings(const NetworkSettings& settings);
    /// The settings in force.
    const NetworkSettings& Settings() const { return settings; }
    /// The HTTP client; the current host polls it every frame once a request has been sent.
    engine::HttpClient& Client() { return *client; }
    /// True while a request is in flight under `tag`.
    bool HasRequest(const std::string& tag) const { return httpRequestDic.contains(tag); }
    /// Number of requests in flight.
    std::size_t RequestCount() const { return httpRequestDic.size(); }
    /// Reports every line written to the network log, after credentials have been masked.
    engine::Event<const std::string&>& NetworkLogWritten() { return networkLogWritten; }

private:
    struct InFlight {
        engine::HttpRequestId id = 0;
        std::string uri;
    };

    void AddRequest(const std::string& tag, InFlight request);
    void RemoveRequest(const std::string& tag, engine::HttpRequestId id);
    std::string SendRequest(engine::HttpRequest request, OnSuccess onSuccess, OnFail onFail);
    void AddHttpHeader(engine::HttpRequest& request) const;
    void HandleTextCallback(const std::string& tag, const engine::HttpResult& result,
                            const OnSuccess& onSuccess, const OnFail& onFail);
    void HandleFailRequest(const engine::HttpResult& result, const OnFail& onFail);
    void WriteNetworkLog(std::string line);

    std::map<std::string, InFlight> httpRequestDic;
    std::map<std::string, std::string> httpHeaderDic;
    std::int64_t lastRequestId = 0;
    NetworkSettings settings;
    // Shared only so the host's poller can hold it weakly.
    std::shared_ptr<engine::HttpClient> client = std::make_shared<engine::HttpClient>();
    engine::Event<const std::string&> networkLogWritten;
};

} // namespace game
