#pragma once

#include <string>

namespace game {

/// Base of request bodies.
class RequestInput {
public:
    virtual ~RequestInput() = default;

    /// The JSON text of the body's public data; a body type overrides it with its own members.
    virtual std::string ToJson() const { return "{}"; }
};

} // namespace game
