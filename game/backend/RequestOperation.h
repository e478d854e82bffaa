#pragma once

#include "backend/Method.h"

#include <string>

namespace game {

/// The identity of a request type: its route and method.
class RequestOperation {
public:
    virtual ~RequestOperation() = default;

    /// The path after the domain, beginning with "/" (or the whole address when no domain is added).
    virtual std::string Route() const = 0;
    /// GET or POST.
    virtual game::Method Method() const = 0;
    /// The JSON text of the object.
    virtual std::string ToJson() const { return "{}"; }
};

} // namespace game
