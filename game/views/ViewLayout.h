#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace game {

/// The layout numbers of one window (positions, sizes, font sizes, colours, layout timings), read from
/// "Tunables/Views/<window>.json" so they can be tuned without a rebuild. Every member a builder reads
/// must be present with its type: otherwise reading it throws `FormatError` naming the file and the
/// member. Sizes and positions are canvas units of the 1080 x 1920 reference screen.
class ViewLayout {
public:
    /// The folder of the layout files.
    static inline const std::string Folder = "Tunables/Views/";

    /// The layout of `window` (a `WindowID`, or another name with a file in the folder). A missing file
    /// throws `IoError`, malformed JSON or a root that is not an object `FormatError`.
    static ViewLayout Load(const std::string& window);
    /// A layout over `root`, with `file` named in errors.
    ViewLayout(nlohmann::json root, std::string file);

    /// Whether the member exists (for members a builder treats as optional).
    bool Has(const std::string& key) const;
    /// A number.
    float Number(const std::string& key) const;
    /// A whole number.
    int Int(const std::string& key) const;
    /// [x, y].
    glm::vec2 Vec2(const std::string& key) const;
    /// [x, y, z].
    glm::vec3 Vec3(const std::string& key) const;
    /// [r, g, b, a], each 0..1.
    glm::vec4 Colour(const std::string& key) const;
    /// The object `key`, with errors naming its members as "key.member".
    ViewLayout Section(const std::string& key) const;

    /// The file this layout came from.
    const std::string& File() const { return file; }

private:
    ViewLayout(nlohmann::json node, std::string file, std::string path);
    const nlohmann::json& Member(const std::string& key) const;
    template <int N> glm::vec<N, float> Vector(const std::string& key, const char* what) const;
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const;

    nlohmann::json node;
    std::string file;
    /// Where `node` sits in the file ("panel." for the section "panel"), for errors.
    std::string path;
};

} // namespace game
