#pragma once

#include <string>

namespace game {

/// Base of request results: the raw response text.
class RequestOutput {
public:
    virtual ~RequestOutput() = default;

    std::string output;
};

} // namespace game
