#pragma once

#include <string>

namespace game {

/// Menu paths of the editor tooling; the running game does not use them.
class CConstants {
public:
    static inline const std::string ROOT_MENU = "Pop Arena/";
    static inline const std::string ASSETS_MENU = "Assets/Pop Arena/";
};

} // namespace game
