/*
 * Turns PNG files, alone or with a JSON sheet beside them, into sprites. Both loaders resolve the
 * path to a file, read just the image's dimensions and give each sprite the file path, those
 * dimensions and its rectangle; no pixels are decoded here. A path with nothing behind it gives
 * null or an empty list, while content that is present but malformed throws.
 */
#include "engine/assets/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <stb_image.h>

namespace engine {

namespace {

// Takes the path with or without its extension: "Icons/A" and "Icons/A.png" resolve to the same
// file.
std::optional<std::filesystem::path> ResolvePng(const std::string& path) {
    return Assets::Resolve(path.ends_with(".png") ? path : path + ".png");
}

struct TextureSize {
    int width = 0;
    int height = 0;
};

TextureSize ReadTextureSize(const std::filesystem::path& file) {
    TextureSize size;
    int components = 0;
    if (stbi_info(file.c_str(), &size.width, &size.height, &components) == 0) {
        throw FormatError("Texture " + file.string() + " is not a readable image: " + stbi_failure_reason());
    }
    return size;
}

int RequireInt(const nlohmann::json& entry, const char* key, const std::string& sheet) {
    const auto found = entry.find(key);
    // Passes only a number written as an integer; 12.0 and "12" are both refused.
    if (found == entry.end() || !found->is_number_integer()) {
        throw FormatError("Atlas sheet " + sheet + " has a sprite without an integer \"" + key + "\"");
    }
    return found->get<int>();
}

} // namespace

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& path) {
    const std::optional<std::filesystem::path> file = ResolvePng(path);
    if (!file) {
        return nullptr;
    }
    const TextureSize size = ReadTextureSize(*file);
    return std::make_shared<Sprite>(AssetNameOf(path), *file, size.width, size.height,
                                    SpriteRect{0, 0, size.width, size.height});
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadAll(const std::string& path) {
    // The sheet is looked for first, since its presence makes the path an atlas. A path ending in
    // ".png" looks for "X.png.json", so it normally loads as a whole image.
    const std::optional<std::filesystem::path> sheetFile = Assets::Resolve(path + ".json");
    if (!sheetFile) {
        std::shared_ptr<Sprite> whole = LoadAsset(path);
        return whole ? std::vector{whole} : std::vector<std::shared_ptr<Sprite>>{};
    }
    const std::optional<std::filesystem::path> textureFile = ResolvePng(path);
    if (!textureFile) {
        throw FormatError("Atlas " + path + " has a sheet but no texture " + path + ".png");
    }
    const TextureSize size = ReadTextureSize(*textureFile);
    const std::string sheetName = sheetFile->string();
    const nlohmann::json sheet = *Assets::LoadJson(path + ".json");
    const auto sprites = sheet.find("sprites");
    if (!sheet.is_object() || sprites == sheet.end() || !sprites->is_array()) {
        throw FormatError("Atlas sheet " + sheetName + " has no \"sprites\" list");
    }
    std::vector<std::shared_ptr<Sprite>> result;
    result.reserve(sprites->size());
    for (const nlohmann::json& entry : *sprites) {
        const auto name = entry.find("name");
        if (!entry.is_object() || name == entry.end() || !name->is_string()) {
            throw FormatError("Atlas sheet " + sheetName + " has a sprite without a \"name\"");
        }
        const SpriteRect rect{RequireInt(entry, "x", sheetName), RequireInt(entry, "y", sheetName),
                              RequireInt(entry, "width", sheetName), RequireInt(entry, "height", sheetName)};
        // The far edges may touch the border: in a texture 64 wide, x 48 with width 16 passes (48
        // + 16 = 64) and width 17 throws. One bad entry fails the whole atlas.
        if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
            rect.x + rect.width > size.width || rect.y + rect.height > size.height) {
            throw FormatError("Sprite " + name->get<std::string>() + " of atlas " + path +
                              " lies outside its texture");
        }
        result.push_back(
            std::make_shared<Sprite>(name->get<std::string>(), *textureFile, size.width, size.height, rect));
    }
    return result;
}

} // namespace engine
