/*
 * Sends the backend's HTTP requests through one client and keeps a table of those in flight, keyed
 * by the tag the caller gets back. `SendRequest` adds the common headers, sends, and enters the
 * request in the table; the client's result comes back to `HandleTextCallback`, which takes it out
 * again and calls either the success callback with the body or, through `HandleFailRequest`, the
 * failure callback with a `NetworkError`. Log lines pass through `WriteNetworkLog`, which masks
 * the authorization value currently set in the common headers.
 */
#include "backend/NetworkManager.h"

#include "data/NetworkConfigLoader.h"
#include "kit/DebugExt.h"

#include "backend/ErrorMessageEntity.h"
#include "engine/core/Log.h"
#include "engine/net/HttpPolling.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>

namespace game {

namespace {

bool IsAuthorization(const std::string& name) {
    static constexpr std::string_view authorization = "authorization";
    // Header names ignore case, so "AUTHORIZATION" matches too; passing both ends makes a name of
    // another length fail.
    return std::equal(name.begin(), name.end(), authorization.begin(), authorization.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void MaskAll(std::string& line, const std::string& secret) {
    // An empty text is found at every position, so the loop below would insert masks without end.
    if (secret.empty()) {
        return;
    }
    static const std::string mask = "***";
    // The search goes on behind the inserted mask; otherwise a secret such as "*" would be found
    // in its own mask again and again.
    for (size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + mask.size())) {
        line.replace(at, secret.size(), mask);
    }
}

} // namespace

NetworkManager::NetworkManager() {
    ApplySettings(NetworkSettings::FromConfig(NetworkConfigLoader::Instance()));
#ifdef __EMSCRIPTEN__
    engine::Log::Info("Backend: off in the browser build; no requests reach the server");
#endif
}

void NetworkManager::ApplySettings(const NetworkSettings& newSettings) {
    settings = newSettings;
    client->SetMaxConnectionsPerServer(settings.maxConnectionPerServer);
    // Both timeouts are counted in seconds.
    client->SetRequestTimeout(std::chrono::seconds(settings.requestTimeout));
    client->SetConnectTimeout(std::chrono::seconds(settings.connectionTimeout));
    client->SetCaFile(settings.caFile);
}

void NetworkManager::ConfigHTTPHeader(std::map<std::string, std::string> header) {
    // Headers are copied into a request as it is sent, so a change here reaches only later
    // requests.
    httpHeaderDic = std::move(header);
}

std::string NetworkManager::PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess,
                                        OnFail onFail) {
    engine::HttpRequest request;
    request.url = uri;
    request.method = engine::HttpMethod::Post;
    request.body = body;
    return SendRequest(std::move(request), std::move(onSuccess), std::move(onFail));
}

std::string NetworkManager::GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail) {
    engine::HttpRequest request;
    request.url = uri;
    request.method = engine::HttpMethod::Get;
    return SendRequest(std::move(request), std::move(onSuccess), std::move(onFail));
}

void NetworkManager::AbortRequest(const std::string& tag) {
    const auto found = httpRequestDic.find(tag);
    if (found == httpRequestDic.end()) {
        return;
    }
    client->Abort(found->second.id);
    httpRequestDic.erase(found);
}

void NetworkManager::AbortAll() {
    for (const auto& [tag, request] : httpRequestDic) {
        client->Abort(request.id);
    }
    httpRequestDic.clear();
}

void NetworkManager::AddRequest(const std::string& tag, InFlight request) {
    // `emplace` keeps an existing entry, so an older request under this tag must go first or the
    // new one would not be tracked.
    AbortRequest(tag);
    httpRequestDic.emplace(tag, std::move(request));
}

void NetworkManager::RemoveRequest(const std::string& tag, engine::HttpRequestId id) {
    // The tag may already belong to a newer request if the old one was replaced.
    const auto found = httpRequestDic.find(tag);
    if (found != httpRequestDic.end() && found->second.id == id) {
        httpRequestDic.erase(found);
    }
}

std::string NetworkManager::SendRequest(engine::HttpRequest request, OnSuccess onSuccess, OnFail onFail) {
    ++lastRequestId;
    const std::string tag = std::to_string(lastRequestId);
    AddHttpHeader(request);
    // With no polling for the current host, the request is still sent.
    if (engine::HttpPolling* polling = engine::HttpPolling::OfCurrentHost()) {
        polling->Add(client);
    }
    // Address, method and body are read now because `request` is moved into `Send` below.
    const std::string uri = request.url;
    const bool isGet = request.method == engine::HttpMethod::Get;
    const std::string body = isGet ? std::string() : request.body;

    const engine::HttpRequestId id =
        client->Send(std::move(request), [this, tag, onSuccess = std::move(onSuccess),
                                          onFail = std::move(onFail)](const engine::HttpResult& result) {
            HandleTextCallback(tag, result, onSuccess, onFail);
        });
    AddRequest(tag, InFlight{id, uri});

    WriteNetworkLog("url: " + uri);
    if (!isGet) {
        WriteNetworkLog("Request Body : " + body);
    }
    return tag;
}

void NetworkManager::AddHttpHeader(engine::HttpRequest& request) const {
    for (const auto& [name, value] : httpHeaderDic) {
        request.AddHeader(name, value);
    }
}

void NetworkManager::HandleTextCallback(const std::string& tag, const engine::HttpResult& result,
                                        const OnSuccess& onSuccess, const OnFail& onFail) {
    // Done before the caller's callbacks run, so that one which aborts this tag or sends a new
    // request no longer finds the finished one in the table.
    RemoveRequest(tag, result.id);
    WriteNetworkLog("request.Uri :  " + result.url);
    // `Finished` says only that a response came; one that is not a success goes on to
    // `HandleFailRequest`.
    if (result.state == engine::HttpRequestState::Finished && result.response->isSuccess) {
        WriteNetworkLog("request succeed with response : " + result.response->body);
        if (onSuccess) {
            onSuccess(result.response->body);
        }
        return;
    }
    if (result.state == engine::HttpRequestState::Finished) {
        WriteNetworkLog("request finished but fail");
    }
    HandleFailRequest(result, onFail);
}

void NetworkManager::HandleFailRequest(const engine::HttpResult& result, const OnFail& onFail) {
    NetworkError error;
    // Without a response the code stays 0, which `ClientBaseRequest` counts against the domain
    // unless the request was aborted.
    error.code = result.response ? result.response->statusCode : 0;
    switch (result.state) {
    case engine::HttpRequestState::Finished: {
        // An answer from the server is told apart by its status code, not by the state. A 404 with
        // the body {"message": "gone"} gives `Unknown`, 404 and "gone"; a body that is not a JSON
        // object leaves the message empty.
        error.state = ErrorState::Unknown;
        WriteNetworkLog("error state : " + result.response->body);
        // Pass the backend's own explanation on when its error body has one.
        if (const auto entity = ErrorMessageEntity::FromJson(result.response->body)) {
            error.message = entity->message;
        }
        break;
    }
    case engine::HttpRequestState::Error:
        error.state = ErrorState::Error;
        error.message = "Request Finished with Error! " +
                        (result.error.empty() ? std::string("No Exception") : result.error);
        break;
    case engine::HttpRequestState::Aborted:
        error.state = ErrorState::Aborted;
        error.message = "Request Aborted!";
        break;
    case engine::HttpRequestState::ConnectionTimedOut:
        error.state = ErrorState::ConnectionTimedOut;
        error.message = "Connection Timed Out!";
        break;
    case engine::HttpRequestState::TimedOut:
        error.state = ErrorState::TimedOut;
        error.message = "Processing the request Timed Out!";
        break;
    }
    WriteNetworkLog("HandleFailRequest with error state : " + ToString(error.state) +
                    "with error msg : " + error.message);
    if (onFail) {
        onFail(error);
    }
}

void NetworkManager::WriteNetworkLog(std::string line) {
    // Credentials never reach a log line, whatever echoes them (a URL, a response body, an error text).
    for (const auto& [name, value] : httpHeaderDic) {
        if (!IsAuthorization(name)) {
            continue;
        }
        // The whole value goes first, then the part after its first space, so a token echoed
        // without its scheme is hidden too: with "Bearer abc", the line "got abc" becomes "got
        // ***".
        MaskAll(line, value);
        const size_t space = value.find(' ');
        if (space != std::string::npos) {
            MaskAll(line, value.substr(space + 1));
        }
    }
    // Listeners get the line after masking, the same text as the debug log.
    networkLogWritten.Invoke(line);
    DebugExt::Network(line);
}

} // namespace game
