/*
 * Reads the JSON sheet that goes with an atlas and collects the well-formed sprite borders in a
 * map.
 */
#include "engine/ui/SpriteBorders.h"

#include "engine/assets/Assets.h"

namespace engine {

std::unordered_map<std::string, glm::vec4> LoadSpriteBorders(const std::string& atlasPath) {
    std::unordered_map<std::string, glm::vec4> borders;
    const auto sheet = Assets::LoadJson(atlasPath + ".json");
    if (!sheet || !sheet->contains("sprites")) {
        return borders;
    }
    for (const nlohmann::json& entry : (*sheet)["sprites"]) {
        const auto border = entry.find("border");
        // An entry that lacks a name or four border elements is skipped, and the rest still load.
        if (border == entry.end() || !border->is_array() || border->size() != 4 || !entry.contains("name")) {
            continue;
        }
        // For a name listed twice the last border wins.
        borders[entry["name"].get<std::string>()] =
            glm::vec4((*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                      (*border)[3].get<float>());
    }
    return borders;
}

} // namespace engine
