/*
 * Builds a material from a JSON record, keeping the whole record beside the fields read from it; a
 * missing file gives null and a malformed record throws.
 */
#include "engine/assets/MaterialAsset.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

namespace engine {

MaterialAsset::MaterialAsset(std::string name, nlohmann::json record)
    : Asset(std::move(name)), properties(std::move(record)) {
    const std::string& materialName = Name();
    if (!properties.is_object()) {
        throw FormatError("Material " + materialName + " is not a JSON object");
    }
    try {
        // The member's own initializer serves as the default, so a missing key keeps "Lit". A
        // value of the wrong type throws and leaves as a FormatError through the catch below.
        shader = properties.value("shader", shader);
        texture = properties.value("texture", texture);
        if (const auto found = properties.find("color"); found != properties.end()) {
            const std::vector<float> rgba = found->get<std::vector<float>>();
            if (rgba.size() != 3 && rgba.size() != 4) {
                throw FormatError("Material " + materialName + " needs 3 or 4 colour components");
            }
            // Three components, such as [1, 0.5, 0], get alpha 1.
            color = {rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f};
        }
    } catch (const nlohmann::json::exception& error) {
        throw FormatError("Material " + materialName + " is malformed: " + error.what());
    }
}

std::shared_ptr<MaterialAsset> MaterialAsset::LoadAsset(const std::string& path) {
    // With the ending added, a file of the same name but another type, such as .csv, is not picked
    // first.
    std::optional<nlohmann::json> record = Assets::LoadJson(path.ends_with(".json") ? path : path + ".json");
    if (!record) {
        return nullptr;
    }
    return std::make_shared<MaterialAsset>(AssetNameOf(path), std::move(*record));
}

} // namespace engine
