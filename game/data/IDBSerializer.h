#pragma once

#include <optional>
#include <string>

namespace game {

/// Turns a collection's container into stored text and back; none stands for no text.
template <typename T> class IDBSerializer {
public:
    virtual ~IDBSerializer() = default;
    /// The stored text of `t`, or none when there is nothing to store.
    virtual std::optional<std::string> Serialize(const T& t) = 0;
    /// The container that the stored text `r` holds (an empty one for none).
    virtual T Deserialize(const std::optional<std::string>& r) = 0;
};

} // namespace game
