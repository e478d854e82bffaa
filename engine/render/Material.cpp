/*
 * Stores a material's shader path, uniform values, buffers and keywords, and builds one from a
 * JSON asset. Values sit in small lists searched by name, so setting a name again replaces its
 * value in place. Keywords are kept in a sorted list without duplicates, and a real change to that
 * list takes a new variant stamp; changes to values or buffers leave the stamp alone.
 */
#include "engine/render/Material.h"

#include "engine/assets/MaterialAsset.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// One counter serves all materials, and its atomic increment keeps two threads from drawing the
// same number. The first stamp is 1.
std::uint64_t NextStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

template <typename T> void Put(std::vector<std::pair<std::string, T>>& list, std::string_view key, T value) {
    for (auto& [name, stored] : list) {
        if (name == key) {
            stored = value;
            return;
        }
    }
    list.emplace_back(std::string(key), value);
}

// Returns a copy, so a fallback passed as a temporary is fine and later changes to the list do not
// affect the result.
template <typename T>
T Get(const std::vector<std::pair<std::string, T>>& list, std::string_view key, const T& fallback) {
    for (const auto& [name, stored] : list) {
        if (name == key) {
            return stored;
        }
    }
    return fallback;
}

} // namespace

Material::Material(std::string materialName, std::string shaderPath)
    : name(std::move(materialName)), shader(std::move(shaderPath)), variantStamp(NextStamp()) {}

std::unique_ptr<Material> Material::Load(const std::string& materialName) {
    std::shared_ptr<MaterialAsset> asset = MaterialAsset::LoadAsset("Materials/" + materialName);
    if (!asset) {
        return nullptr;
    }
    auto material = std::make_unique<Material>(materialName, asset->Shader());
    material->SetColor("_Color", asset->Color());
    for (const auto& [key, value] : asset->Properties().items()) {
        // The shader and colour were already taken from the asset above, and a texture is not
        // turned into a property here.
        if (key == "shader" || key == "color" || key == "texture") {
            continue;
        }
        if (key == "keywords") {
            if (!value.is_array()) {
                throw FormatError("Material " + materialName + ": \"keywords\" is not a list");
            }
            for (const auto& keyword : value) {
                if (!keyword.is_string()) {
                    throw FormatError("Material " + materialName + ": a keyword is not a text");
                }
                material->EnableKeyword(keyword.get<std::string>());
            }
        } else if (value.is_number()) {
            material->SetFloat(key, value.get<float>());
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
                   std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_number(); })) {
            // A three-number vector gets w = 0: [1, 2, 3] is stored as (1, 2, 3, 0).
            material->SetVector(key, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                                      value.size() == 4 ? value[3].get<float>() : 0.0f});
        } else {
            throw FormatError("Material " + materialName + ": \"" + key +
                              "\" is neither a number nor a vector");
        }
    }
    return material;
}

void Material::SetFloat(std::string_view property, float value) {
    Put(floats, property, value);
}

float Material::GetFloat(std::string_view property, float fallback) const {
    return Get(floats, property, fallback);
}

void Material::SetVector(std::string_view property, const glm::vec4& value) {
    Put(vectors, property, value);
}

glm::vec4 Material::GetVector(std::string_view property, const glm::vec4& fallback) const {
    return Get(vectors, property, fallback);
}

void Material::EnableKeyword(std::string_view keyword) {
    // lower_bound finds the keyword or the place where it belongs, so inserting there keeps the
    // order that the other keyword methods' binary searches depend on.
    const auto at = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    if (at == keywords.end() || *at != keyword) {
        keywords.insert(at, std::string(keyword));
        // Only a real change takes a new stamp; enabling a keyword twice keeps the current
        // variant.
        variantStamp = NextStamp();
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto at = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    if (at != keywords.end() && *at == keyword) {
        keywords.erase(at);
        variantStamp = NextStamp();
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

void Material::SetBuffer(std::string_view block, const gl::ComputeBuffer* buffer) {
    // Stores just the pointer; the material does not own the buffer.
    Put(buffers, block, buffer);
}

} // namespace engine
