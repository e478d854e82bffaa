/*
 * Keeps one process-wide map from model type names to C++ types, filled with the game's own models
 * when it is first used. The header's `Register` and `Require` templates reduce their model to a
 * `type_index` and call `Add` and `Check` here. Both take the same mutex before touching the map.
 */
#include "data/CSVModelRegistry.h"

#include "data/BalloonsCSVAutoModel.h"
#include "data/LocalizationCSVAutoModel.h"
#include "data/MissionsCSVAutoModel.h"
#include "data/SkillEffectsCSVAutoModel.h"
#include "data/SkillsCSVAutoModel.h"
#include "engine/core/Errors.h"

#include <map>
#include <mutex>

namespace game {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::type_index> types{
        {BalloonsCSVAutoModel::TypeName, typeid(BalloonsCSVAutoModel)},
        {SkillsCSVAutoModel::TypeName, typeid(SkillsCSVAutoModel)},
        {SkillEffectsCSVAutoModel::TypeName, typeid(SkillEffectsCSVAutoModel)},
        {MissionsCSVAutoModel::TypeName, typeid(MissionsCSVAutoModel)},
        {LocalizationCSVAutoModel::TypeName, typeid(LocalizationCSVAutoModel)},
    };
};

Registry& TheRegistry() {
    // Built on the first call; C++ guarantees that threads arriving together still construct it
    // once.
    static Registry registry;
    return registry;
}

} // namespace

void CSVModelRegistry::Add(const std::string& typeName, std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // `type_index` has no default constructor, so `[]` could not be used on this map.
    registry.types.insert_or_assign(typeName, type);
}

void CSVModelRegistry::Check(const std::string& typeName, std::type_index type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.types.find(typeName);
    if (found == registry.types.end()) {
        throw engine::ArgumentError("No table model type is registered as '" + typeName + "'.", "typeName");
    }
    // The match is exact: a class derived from the registered one, or a base of it, is refused
    // too.
    if (found->second != type) {
        throw engine::ArgumentError("The table model type registered as '" + typeName +
                                        "' is not the type this reader fills.",
                                    "typeName");
    }
}

} // namespace game
