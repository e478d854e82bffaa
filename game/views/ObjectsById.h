#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <string>

namespace game {

/// Scene objects the window manager made, by the identifier they were made under.
using ObjectsById = std::map<std::string, engine::Ref<engine::SceneObject>>;

/// The object made under `id`; null when there is none or it was destroyed.
inline engine::SceneObject* FindById(const ObjectsById& objects, const std::string& id) {
    auto found = objects.find(id);
    return found == objects.end() ? nullptr : found->second.Get();
}

} // namespace game
