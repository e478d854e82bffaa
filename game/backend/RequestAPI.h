#pragma once

namespace game {

/// The parts of one request type, each made with its argument-free constructor.
template <typename Operation, typename Input, typename Output> struct RequestAPI {
    Operation operation{};
    Input input{};
    Output output{};
};

} // namespace game
