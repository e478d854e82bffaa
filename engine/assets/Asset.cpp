/*
 * Turns a resource path into an asset object, choosing the asset type by the extension of the file
 * that the path resolves to.
 */
#include "engine/assets/Asset.h"

#include "engine/assets/Assets.h"
#include "engine/assets/AudioClipAsset.h"
#include "engine/assets/Sprite.h"

#include <filesystem>

namespace engine {

std::string AssetNameOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::shared_ptr<Asset> Asset::LoadAsset(const std::string& path) {
    const std::optional<std::filesystem::path> file = Assets::Resolve(path);
    if (!file) {
        return nullptr;
    }
    // Taken from the resolved file because path may lack an extension. The match is
    // case-sensitive, so a ".PNG" is read as text.
    const std::string extension = file->extension().string();
    if (extension == ".png") {
        return Sprite::LoadAsset(path);
    }
    if (extension == ".wav" || extension == ".ogg") {
        return AudioClipAsset::LoadAsset(path);
    }
    return TextAsset::LoadAsset(path);
}

std::shared_ptr<TextAsset> TextAsset::LoadAsset(const std::string& path) {
    std::optional<std::string> text = Assets::LoadText(path);
    if (!text) {
        return nullptr;
    }
    return std::make_shared<TextAsset>(AssetNameOf(path), std::move(*text));
}

} // namespace engine
