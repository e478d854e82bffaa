#pragma once

#include <string>
#include <unordered_map>

#include <glm/vec4.hpp>

namespace engine {

/// The slice borders an atlas sheet records for its sprites (`"border": [left, bottom, right, top]` in
/// sprite pixels), by sprite name; sprites without one are left out. None when the sheet is missing.
std::unordered_map<std::string, glm::vec4> LoadSpriteBorders(const std::string& atlasPath);

} // namespace engine
