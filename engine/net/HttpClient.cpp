// The native transport, on libcurl; the browser build has its own (HttpClientBrowser.cpp).
#ifndef __EMSCRIPTEN__

#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {

// Runs HTTP requests without blocking on libcurl's multi interface, driven by the caller: `Send`
// only registers a transfer, and `Poll` moves the data and calls the finished-callbacks. A
// transfer is owned by `active` while libcurl works on it, moves to `ended` with its result when
// it completes or is aborted, and is freed after its callback. Easy handles point into their
// `Transfer`, so it stays at one heap address and leaves the multi handle before it is destroyed.
// Timeouts and the CA file are read when a request is sent, so set them before `Send`.
void InitCurlOnce() {
    static std::once_flag once;
    // An exception leaves the flag unset, so the next client tries the initialisation again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// One transfer in flight: the easy handle and everything its callbacks write into.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpClient::FinishedCallback onFinished;
    HttpResponse response;
    // Set when a callback caught an exception; `ResultOf` prefers it to libcurl's own text, which
    // would only tell of a failed write.
    std::string callbackError;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes before the header list, which libcurl uses without copying. Whoever
        // destroys a transfer must have taken the handle out of the multi handle first.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

// libcurl calls this once per received piece, so the body grows by appending. Exceptions are
// caught here because they must not pass through libcurl's C code.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    try {
        transfer->response.body.append(data, size * count);
        return size * count;
    } catch (const std::exception& e) {
        transfer->callbackError = e.what();
        return 0; // makes libcurl fail the transfer with a write error
    }
}

// Keeps the reason phrase of the last status line (a 100 Continue is followed by the real one).
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    try {
        // The line is not null-terminated, hence the explicit length.
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            transfer->response.statusMessage.clear();
            // The phrase follows the second space: in "HTTP/1.1 404 Not Found" the spaces at 8 and
            // 12 enclose the code, leaving "Not Found". HTTP/2 sends no phrase, so the message
            // stays empty.
            const size_t codeStart = line.find(' ');
            const size_t reasonStart =
                codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
            if (reasonStart != std::string_view::npos) {
                std::string_view reason = line.substr(reasonStart + 1);
                while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
                    reason.remove_suffix(1);
                }
                transfer->response.statusMessage.assign(reason);
            }
        }
        return size * count;
    } catch (const std::exception& e) {
        transfer->callbackError = e.what();
        return 0;
    }
}

} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> active;
    // Transfers that ended and await their callback, with their result.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> ended;
    // The batch `Deliver` is working through; empty between calls, and kept as a member so its
    // storage is reused.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> delivering;
    HttpRequestId lastId = 0;
    long requestTimeoutMs = 0;
    long connectTimeoutMs = 0;
    std::string caFile;
    bool polling = false;

    // Configures the easy handle from the request, which must already be in its final place in
    // `transfer`: the body, the header list and the error buffer are used by pointer during the
    // whole transfer.
    void SetUp(Transfer& transfer) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Lets `CollectEnded` get from a finished easy handle back to its `Transfer`.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        // In libcurl 0 means no limit for the whole transfer, but for connecting it means the
        // built-in default.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, requestTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        }
        if (transfer.request.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // With an explicit size the body may contain null bytes; otherwise libcurl would
            // measure it as a C string.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.request.body.data());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : transfer.request.headers) {
            // A failed append returns null and leaves the old list intact, so `transfer.headers`
            // is replaced only on success and the destructor can still free what was built.
            curl_slist* extended = curl_slist_append(transfer.headers, (name + ": " + value).c_str());
            if (extended == nullptr) {
                throw std::bad_alloc();
            }
            transfer.headers = extended;
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }

    // Moves the response out of the transfer, so it is called once for each. On failure the result
    // carries an error text and no response; a partly received body is dropped.
    HttpResult ResultOf(Transfer& transfer, CURLcode code) const {
        HttpResult result;
        result.id = transfer.id;
        result.url = transfer.request.url;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.statusCode = static_cast<int>(status);
            // Any complete answer counts as `Finished`, whatever its status: a 404 arrives with
            // `isSuccess` false and no error. So does a 302, as libcurl follows redirects only
            // when told to.
            transfer.response.isSuccess = status >= 200 && status < 300;
            result.state = HttpRequestState::Finished;
            result.response = std::move(transfer.response);
            return result;
        }
        if (code == CURLE_OPERATION_TIMEDOUT) {
            // A transfer that never reached the point of sending its request timed out while connecting.
            curl_off_t pretransfer = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
            result.state =
                pretransfer == 0 ? HttpRequestState::ConnectionTimedOut : HttpRequestState::TimedOut;
        } else {
            result.state = HttpRequestState::Error;
        }
        if (!transfer.callbackError.empty()) {
            result.error = transfer.callbackError;
        } else if (transfer.errorBuffer[0] != '\0') {
            result.error = transfer.errorBuffer;
        } else {
            result.error = curl_easy_strerror(code);
        }
        return result;
    }

    void CollectEnded() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* raw = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
            // Copied out first, because removing the handle invalidates `message`.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            // The entry exists: `Abort` takes a transfer out of both `active` and the multi
            // handle, so no message comes for an aborted one.
            auto found = active.find(raw->id);
            std::unique_ptr<Transfer> transfer = std::move(found->second);
            active.erase(found);
            HttpResult result = ResultOf(*transfer, code);
            ended.emplace_back(std::move(transfer), std::move(result));
        }
    }

    void Deliver() {
        // Callbacks may call `Send` or `Abort`. An abort appends to `ended`, which would upset a
        // loop over that same vector; after the swap it waits for the next `Poll` instead.
        delivering.swap(ended);
        for (auto& [transfer, result] : delivering) {
            // One failing callback is logged and does not keep the others from theirs.
            try {
                transfer->onFinished(result);
            } catch (const std::exception& e) {
                Log::Error(std::string("HTTP finished-callback failed: ") + e.what());
            }
        }
        delivering.clear();
    }
};

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl->multi = curl_multi_init();
    if (impl->multi == nullptr) {
        throw std::runtime_error("libcurl could not create a transfer set");
    }
}

// Requests still active or awaiting delivery are dropped without a callback. Handles leave the
// multi handle, are then freed with their transfers, and the multi handle goes last.
HttpClient::~HttpClient() {
    for (auto& [id, transfer] : impl->active) {
        curl_multi_remove_handle(impl->multi, transfer->easy);
    }
    impl->active.clear();
    curl_multi_cleanup(impl->multi);
}

void HttpClient::SetMaxConnectionsPerServer(int limit) {
    // 0 means unlimited to libcurl, so a negative limit does too.
    curl_multi_setopt(impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(limit < 0 ? 0 : limit));
}

void HttpClient::SetRequestTimeout(std::chrono::milliseconds timeout) {
    impl->requestTimeoutMs = static_cast<long>(timeout.count() < 0 ? 0 : timeout.count());
}

void HttpClient::SetConnectTimeout(std::chrono::milliseconds timeout) {
    impl->connectTimeoutMs = static_cast<long>(timeout.count() < 0 ? 0 : timeout.count());
}

void HttpClient::SetCaFile(std::string path) {
    impl->caFile = std::move(path);
}

HttpRequestId HttpClient::Send(HttpRequest request, FinishedCallback onFinished) {
    auto transfer = std::make_unique<Transfer>();
    // Ids start at 1, so 0 is never handed out.
    transfer->id = ++impl->lastId;
    transfer->request = std::move(request);
    transfer->onFinished = std::move(onFinished);
    transfer->easy = curl_easy_init();
    if (transfer->easy == nullptr) {
        throw std::runtime_error("libcurl could not create a transfer");
    }
    // If this or the next step throws, `transfer` still owns the handle and the header list and
    // frees both; the callback is not called.
    impl->SetUp(*transfer);
    if (curl_multi_add_handle(impl->multi, transfer->easy) != CURLM_OK) {
        throw std::runtime_error("libcurl could not start a transfer");
    }
    const HttpRequestId id = transfer->id;
    impl->active.emplace(id, std::move(transfer));
    return id;
}

// Does not call the callback itself: the aborted result is queued and delivered by `Poll`. Returns
// false for an unknown id and for a transfer that has already ended, whose real result stands.
bool HttpClient::Abort(HttpRequestId id) {
    auto found = impl->active.find(id);
    if (found == impl->active.end()) {
        return false;
    }
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    impl->active.erase(found);
    curl_multi_remove_handle(impl->multi, transfer->easy);
    HttpResult result;
    result.id = id;
    result.state = HttpRequestState::Aborted;
    result.url = transfer->request.url;
    result.error = "aborted";
    impl->ended.emplace_back(std::move(transfer), std::move(result));
    return true;
}

void HttpClient::Poll(std::chrono::milliseconds wait) {
    if (impl->polling) {
        return; // a callback polled again; the outer Poll carries on
    }
    impl->polling = true;
    // Clears the flag on every way out, exceptions included; otherwise later polls would return at
    // once.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{impl->polling};

    if (!impl->active.empty()) {
        // Waiting would only delay results that are already there, such as those of an `Abort`
        // since the last poll.
        if (wait.count() > 0 && impl->ended.empty()) {
            curl_multi_poll(impl->multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
        }
        int running = 0;
        curl_multi_perform(impl->multi, &running);
        impl->CollectEnded();
    }
    // Outside the check above, since an aborted request may have been the last active one.
    impl->Deliver();
}

// Counts requests whose callback has not been reached; those in the batch being delivered are no
// longer included, so a callback does not count its own request.
std::size_t HttpClient::PendingCount() const {
    return impl->active.size() + impl->ended.size();
}

} // namespace engine

#endif
