#pragma once

#include <cstdint>

namespace game {

/// Who leads a tab menu: the pages, the tabs, or both.
enum class TabMenuControlMode : std::int32_t {
    PAGE_CONTROL_MENU = 0,
    MENU_CONTROL_PAGE = 1,
    TWO_WAY_CONTROL = 2
};

} // namespace game
