#pragma once

#include "backend/Method.h"
#include "backend/NetworkError.h"
#include "backend/NetworkManager.h"
#include "backend/RequestAPI.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

template <typename Output> using RequestSuccess = std::function<void(const Output& output)>;
using RequestFail = std::function<void(const NetworkError& error)>;

/// A typed request to the backend: builds the address from the backend domain that has answered best so far,
/// sends the input as JSON through `NetworkManager`, and reports a filled `Output` or a `NetworkError`.
/// `Operation` provides `Route()` and `Method()`, `Input` provides `ToJson()`, `Output` has a text `output`.
template <typename Operation, typename Input, typename Output> class ClientBaseRequest {
public:
    virtual ~ClientBaseRequest() = default;

    game::RequestAPI<Operation, Input, Output> RequestAPI;
    /// Per domain, in the order entered: successes minus transport failures. One per request type.
    static inline std::vector<std::pair<std::string, std::int32_t>> apiDomainConnDict;
    /// True: the address is domain + route; false: the route is the whole address.
    bool isAddApiDomain = true;
    /// True: GET addresses use "http://"; false (the default, so tokens never travel in clear): "https://".
    bool isGetAddHttp = false;

    /// Sends with GET when the operation's method is Get, else with POST; returns the request's tag.
    std::string Request(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        if (RequestAPI.operation.Method() == game::Method::Get) {
            return GetRequst(std::move(onSuccess), std::move(onFail));
        }
        return PostRequst(std::move(onSuccess), std::move(onFail));
    }

    /// Sends the input's JSON as the body of a POST; returns the tag.
    std::string PostRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        const std::string body = RequestAPI.input.ToJson();
        std::string domain;
        const std::string address = AddressFor(false, domain);
        return NetworkManager::Instance().PostRequest(address, body,
                                                      SuccessHandler(domain, std::move(onSuccess)),
                                                      FailHandler(domain, std::move(onFail)));
    }

    /// Sends a GET (the input is only logged, never sent); returns the tag.
    std::string GetRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
        engine::Log::Info("Request with body : " + RequestAPI.input.ToJson());
        std::string domain;
        const std::string address = AddressFor(true, domain);
        return NetworkManager::Instance().GetRequest(address, SuccessHandler(domain, std::move(onSuccess)),
                                                     FailHandler(domain, std::move(onFail)));
    }

    /// Replaces the manager's common headers: the JSON content type, and the bearer token when asked for.
    void ConfigHttpHeader(bool isAddToken, const std::string& token) {
        std::map<std::string, std::string> header{{"Content-Type", "application/json"}};
        if (isAddToken && !token.empty()) {
            header.emplace("Authorization", "Bearer " + token);
        }
        NetworkManager::Instance().ConfigHTTPHeader(std::move(header));
    }

    /// Sets whether the configured domain goes in front of the route.
    void ConfigHttpDomain(bool isAddDomain) { isAddApiDomain = isAddDomain; }

    /// Sets whether GET addresses use plain "http://".
    void IsHttpForGetRequest(bool isHttp) { isGetAddHttp = isHttp; }

    /// The address a GET (or a POST) of this request goes to.
    std::string Path(bool isGetRequest) {
        std::string domain;
        return AddressFor(isGetRequest, domain);
    }

    /// The domain with the highest count; on equal counts the one entered first (the primary).
    std::string ApiDomain() {
        const NetworkSettings& settings = NetworkManager::Instance().Settings();
        if (apiDomainConnDict.empty()) {
            Enter(settings.serverDomain);
            for (const std::string& backUp : settings.backUpServerDomains) {
                Enter(backUp);
            }
            engine::StaticResets::Register([] { apiDomainConnDict.clear(); });
        }
        if (apiDomainConnDict.empty()) {
            return settings.serverDomain;
        }
        const auto* best = &apiDomainConnDict.front();
        for (const auto& entry : apiDomainConnDict) {
            if (entry.second > best->second) {
                best = &entry;
            }
        }
        return best->first;
    }

private:
    static void Enter(const std::string& domain) {
        for (const auto& entry : apiDomainConnDict) {
            if (entry.first == domain) {
                return;
            }
        }
        apiDomainConnDict.emplace_back(domain, 0);
    }

    static void AddToCount(const std::string& domain, std::int32_t delta) {
        for (auto& entry : apiDomainConnDict) {
            if (entry.first == domain) {
                entry.second += delta;
                return;
            }
        }
    }

    // Counts go to the domain the address was built from, so a domain with a port or a path keeps its own
    // count.
    std::string AddressFor(bool isGetRequest, std::string& domain) {
        const std::string route = RequestAPI.operation.Route();
        if (!isAddApiDomain) {
            domain.clear();
            return route;
        }
        domain = ApiDomain();
        if (isGetRequest) {
            return (isGetAddHttp ? "http://" : "https://") + domain + route;
        }
        // A domain without a scheme is taken as a secure address, so the bearer token is never sent in clear.
        const std::string address = domain + route;
        return address.find("://") == std::string::npos ? "https://" + address : address;
    }

    OnSuccess SuccessHandler(std::string domain, RequestSuccess<Output> onSuccess) const {
        return [domain = std::move(domain), onSuccess = std::move(onSuccess)](const std::string& text) {
            Output output{};
            output.output = text;
            if (!domain.empty()) {
                AddToCount(domain, 1);
            }
            if (onSuccess) {
                onSuccess(output);
            }
        };
    }

    OnFail FailHandler(std::string domain, RequestFail onFail) const {
        return [domain = std::move(domain), onFail = std::move(onFail)](const NetworkError& error) {
            // Only a transport failure speaks against the domain; a caller's abort does not.
            if (error.code == 0 && error.state != ErrorState::Aborted && !domain.empty()) {
                AddToCount(domain, -1);
            }
            if (onFail) {
                onFail(error);
            }
        };
    }
};

} // namespace game
