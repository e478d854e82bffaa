// The browser build has no HTTP transport: the backend is off there (it says so once, at start), and a
// request that is still sent fails, from the next poll, as a connection that could not be made.
#ifdef __EMSCRIPTEN__

#include "engine/net/HttpClient.h"

#include <algorithm>
#include <utility>

namespace engine {

struct HttpClient::Impl {
    struct Waiting {
        HttpResult result;
        FinishedCallback onFinished;
    };
    std::vector<Waiting> waiting;
    HttpRequestId lastId = 0;
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

void HttpClient::SetMaxConnectionsPerServer(int /*limit*/) {}

void HttpClient::SetRequestTimeout(std::chrono::milliseconds /*timeout*/) {}

void HttpClient::SetConnectTimeout(std::chrono::milliseconds /*timeout*/) {}

void HttpClient::SetCaFile(std::string /*path*/) {}

HttpRequestId HttpClient::Send(HttpRequest request, FinishedCallback onFinished) {
    HttpResult result;
    result.id = ++impl->lastId;
    result.state = HttpRequestState::Error;
    result.url = std::move(request.url);
    result.error = "no network in the browser build";
    impl->waiting.push_back({std::move(result), std::move(onFinished)});
    return impl->lastId;
}

bool HttpClient::Abort(HttpRequestId id) {
    const auto found = std::find_if(impl->waiting.begin(), impl->waiting.end(),
                                    [id](const Impl::Waiting& waiting) { return waiting.result.id == id; });
    if (found == impl->waiting.end() || found->result.state == HttpRequestState::Aborted) {
        return false;
    }
    found->result.state = HttpRequestState::Aborted;
    found->result.error = "aborted";
    return true;
}

void HttpClient::Poll(std::chrono::milliseconds /*wait*/) {
    std::vector<Impl::Waiting> ending = std::exchange(impl->waiting, {});
    for (Impl::Waiting& request : ending) {
        if (request.onFinished) {
            request.onFinished(request.result);
        }
    }
}

std::size_t HttpClient::PendingCount() const {
    return impl->waiting.size();
}

} // namespace engine

#endif
