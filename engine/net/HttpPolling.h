#pragma once

#include "engine/core/Subsystem.h"
#include "engine/net/HttpClient.h"

#include <memory>
#include <vector>

namespace engine {

/// Moves HTTP clients forward once per frame, after the Updates, so their callbacks run on the main thread.
/// It holds clients weakly: a client may go before the host, and the host before a client.
class HttpPolling : public Subsystem {
public:
    /// The current host's poller, added on first use; null when no host is current.
    static HttpPolling* OfCurrentHost();

    /// Polls `client` every frame from now on (once, however often it is added).
    void Add(const std::shared_ptr<HttpClient>& client);
    void Update(float deltaTime) override;

private:
    std::vector<std::weak_ptr<HttpClient>> clients;
};

} // namespace engine
