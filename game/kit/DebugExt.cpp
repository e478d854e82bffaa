/*
 * Forwards tagged messages to the engine log at information level, except network messages, which
 * are dropped whatever they contain.
 */
#include "kit/DebugExt.h"

#include "engine/core/Log.h"

namespace game {

void DebugExt::Network(const std::string& /*message*/) {}

void DebugExt::Config(const std::string& message) {
    engine::Log::Info("[Config] " + message);
}

void DebugExt::Ads(const std::string& message) {
    engine::Log::Info("[Ads] " + message);
}

void DebugExt::Temp(const std::string& message) {
    engine::Log::Info("[Temp] " + message);
}

} // namespace game
