#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace game {

/// The shape of an encrypted backend response.
struct ResponseEntryptOutput {
    /// The encrypted payload.
    std::string data;
    std::string meta;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ResponseEntryptOutput, data, meta)

} // namespace game
