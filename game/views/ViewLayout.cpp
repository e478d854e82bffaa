/*
 * Reads one window's JSON layout and hands out typed values from it. `Load` passes the parsed root
 * to the public constructor; a typed getter then finds its key through `Member`, checks the JSON
 * type and converts the value. A getter that meets a wrong type ends in `Fail`, which builds the
 * message from the file, the path and the key. `Section` wraps a nested object in a new layout, so
 * nested reads take the same route.
 */
#include "views/ViewLayout.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <optional>
#include <utility>

namespace game {

ViewLayout ViewLayout::Load(const std::string& window) {
    const std::string file = Folder + window + ".json";
    std::optional<nlohmann::json> root = engine::Assets::LoadJson(file);
    if (!root) {
        throw engine::IoError("The window layout " + file + " does not exist");
    }
    return ViewLayout(std::move(*root), file);
}

ViewLayout::ViewLayout(nlohmann::json root, std::string file)
    : ViewLayout(std::move(root), std::move(file), std::string()) {
    // The delegated constructor has already moved the parameters into the members, so the check
    // and the message must read the members; plain `file` would name the moved-from parameter.
    if (!node.is_object()) {
        throw engine::FormatError("The window layout " + this->file + " must hold a JSON object");
    }
}

ViewLayout::ViewLayout(nlohmann::json node, std::string file, std::string path)
    : node(std::move(node)), file(std::move(file)), path(std::move(path)) {}

bool ViewLayout::Has(const std::string& key) const {
    return node.contains(key);
}

const nlohmann::json& ViewLayout::Member(const std::string& key) const {
    const auto found = node.find(key);
    if (found == node.end()) {
        Fail(key, "is missing");
    }
    return *found;
}

void ViewLayout::Fail(const std::string& key, const std::string& problem) const {
    throw engine::FormatError("The window layout " + file + ": " + path + key + " " + problem);
}

float ViewLayout::Number(const std::string& key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_number()) {
        Fail(key, "must be a number");
    }
    return value.get<float>();
}

int ViewLayout::Int(const std::string& key) const {
    const nlohmann::json& value = Member(key);
    // A value written as 3.0 is parsed as a floating-point number and rejected here, while 3
    // passes.
    if (!value.is_number_integer()) {
        Fail(key, "must be a whole number");
    }
    return value.get<int>();
}

template <int N> glm::vec<N, float> ViewLayout::Vector(const std::string& key, const char* what) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_array() || value.size() != N) {
        Fail(key, std::string("must be ") + what);
    }
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!value[static_cast<std::size_t>(i)].is_number()) {
            Fail(key, std::string("must be ") + what);
        }
        v[i] = value[static_cast<std::size_t>(i)].get<float>();
    }
    return v;
}

glm::vec2 ViewLayout::Vec2(const std::string& key) const {
    return Vector<2>(key, "[x, y]");
}

glm::vec3 ViewLayout::Vec3(const std::string& key) const {
    return Vector<3>(key, "[x, y, z]");
}

glm::vec4 ViewLayout::Colour(const std::string& key) const {
    return Vector<4>(key, "a colour [r, g, b, a]");
}

ViewLayout ViewLayout::Section(const std::string& key) const {
    const nlohmann::json& value = Member(key);
    if (!value.is_object()) {
        Fail(key, "must be an object");
    }
    // The section holds its own copy of the node. Section "title" inside "panel" gets the path
    // "panel.title.", so a bad "size" there is reported as "panel.title.size".
    return ViewLayout(value, file, path + key + ".");
}

} // namespace game
