/*
 * Finds or creates the current host's poller and drives the clients registered with it.
 * Registration stores a weak reference, and an update drops the expired ones before it polls the
 * rest.
 */
#include "engine/net/HttpPolling.h"

#include "engine/core/Host.h"

#include <algorithm>

namespace engine {

HttpPolling* HttpPolling::OfCurrentHost() {
    Host* host = Host::TryCurrent();
    if (host == nullptr) {
        return nullptr;
    }
    HttpPolling* polling = host->GetSubsystem<HttpPolling>();
    return polling != nullptr ? polling : &host->AddSubsystem<HttpPolling>();
}

void HttpPolling::Add(const std::shared_ptr<HttpClient>& client) {
    const bool known =
        std::any_of(clients.begin(), clients.end(), [&](const std::weak_ptr<HttpClient>& entry) {
            // Two references share an owner when neither orders before the other; this needs no
            // lock and also works on an expired entry.
            return !entry.owner_before(client) && !client.owner_before(entry);
        });
    if (!known) {
        clients.push_back(client);
    }
}

void HttpPolling::Update(float) {
    std::erase_if(clients, [](const std::weak_ptr<HttpClient>& entry) { return entry.expired(); });
    for (const std::weak_ptr<HttpClient>& entry : clients) {
        if (const std::shared_ptr<HttpClient> client = entry.lock()) {
            client->Poll();
        }
    }
}

} // namespace engine
