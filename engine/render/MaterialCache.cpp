/*
 * Resolves material names to the values the mesh programs draw with, reading each JSON asset on
 * the first request and answering later ones from a map. A lookup miss starts from a default entry
 * and overwrites its fields one by one through the helpers, which keep a fallback for a value they
 * cannot use. The entry is stored even when the asset is missing or reading it threw, so the same
 * name is not read again.
 */
#include "engine/render/MaterialCache.h"

#include "engine/assets/MaterialAsset.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

ShaderKind KindOf(const std::string& shader, const std::string& materialName) {
    // Matching ignores case, so "Unlit" and "unlit" are the same; an empty shader name is lit
    // without a warning.
    std::string lower = shader;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "lit" || lower.empty()) {
        return ShaderKind::Lit;
    }
    if (lower == "unlit") {
        return ShaderKind::Unlit;
    }
    if (lower == "transparent") {
        return ShaderKind::Transparent;
    }
    Log::Warning("Material " + materialName + " asks for the unknown shader \"" + shader +
                 "\"; drawing it lit");
    return ShaderKind::Lit;
}

float NumberOr(const nlohmann::json& record, const char* key, float fallback,
               const std::string& materialName) {
    const auto found = record.find(key);
    if (found == record.end()) {
        return fallback;
    }
    // A missing key is silent, a wrong type is logged; integers pass too, so 32 becomes 32.0f.
    if (!found->is_number()) {
        Log::Warning("Material " + materialName + ": \"" + key + "\" is not a number");
        return fallback;
    }
    return found->get<float>();
}

// `"lighting": "vertex"` or `"pixel"` (the default).
bool LightingPerVertex(const nlohmann::json& record, const std::string& materialName) {
    const auto found = record.find("lighting");
    if (found == record.end()) {
        return false;
    }
    if (found->is_string() && (*found == "vertex" || *found == "pixel")) {
        return *found == "vertex";
    }
    Log::Warning("Material " + materialName + ": \"lighting\" is neither \"vertex\" nor \"pixel\"");
    return false;
}

} // namespace

const MeshMaterial& MaterialCache::Find(std::string_view name) {
    if (auto found = materials.find(name); found != materials.end()) {
        return *found->second;
    }
    auto entry = std::make_unique<MeshMaterial>();
    entry->name = std::string(name);
    if (!name.empty()) {
        try {
            if (std::shared_ptr<MaterialAsset> asset = MaterialAsset::LoadAsset("Materials/" + entry->name)) {
                entry->kind = KindOf(asset->Shader(), entry->name);
                entry->color = asset->Color();
                const nlohmann::json& record = asset->Properties();
                entry->specular = NumberOr(record, "specular", entry->specular, entry->name);
                // Held at 1 or more: 0.2 becomes 1, 32 stays 32.
                entry->shininess =
                    std::max(1.0f, NumberOr(record, "shininess", entry->shininess, entry->name));
                entry->rim = NumberOr(record, "rim", entry->rim, entry->name);
                // Unlit short-circuits, so its "lighting" value is neither read nor warned about.
                entry->vertexLighting =
                    entry->kind == ShaderKind::Unlit || LightingPerVertex(record, entry->name);
            } else {
                Log::Warning("No material Materials/" + entry->name + "; drawing with the plain lit one");
            }
        } catch (const std::exception& error) {
            // Fields set before the throw keep their values; the rest stay at the defaults.
            Log::Error("Cannot read the material " + entry->name + ": " + error.what());
        }
    }
    // Taken before the move empties `entry`; the material itself stays put on the heap, even when
    // the map rehashes.
    const MeshMaterial& result = *entry;
    materials.emplace(entry->name, std::move(entry));
    return result;
}

} // namespace engine
