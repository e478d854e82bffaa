#pragma once

#include "engine/assets/Asset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A rectangle of pixels in a texture; x and y count from the texture's top-left corner.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A named rectangle of a PNG texture: a whole image, or one sprite of an atlas.
class Sprite : public Asset {
public:
    Sprite(std::string name, std::filesystem::path texture, int textureWidth, int textureHeight,
           SpriteRect rect)
        : Asset(std::move(name)), texture(std::move(texture)), textureWidth(textureWidth),
          textureHeight(textureHeight), rect(rect) {}

    /// The PNG file the sprite is cut from.
    const std::filesystem::path& Texture() const { return texture; }
    int TextureWidth() const { return textureWidth; }
    int TextureHeight() const { return textureHeight; }
    const SpriteRect& Rect() const { return rect; }

    /// The PNG at `path` as one sprite covering the whole image, or none when there is no PNG.
    static std::shared_ptr<Sprite> LoadAsset(const std::string& path);

    /// Every sprite at `path`, in file order: the named rectangles of an atlas (`path`.png with `path`.json,
    /// `{"sprites": [{"name", "x", "y", "width", "height"}]}`), else the one sprite of a lone PNG, else none.
    /// A malformed sheet, a missing texture or a rectangle outside the texture throws `FormatError`.
    static std::vector<std::shared_ptr<Sprite>> LoadAll(const std::string& path);

private:
    std::filesystem::path texture;
    int textureWidth;
    int textureHeight;
    SpriteRect rect;
};

} // namespace engine
