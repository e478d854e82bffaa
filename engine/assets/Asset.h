#pragma once

#include <concepts>
#include <memory>
#include <string>

namespace engine {

/// Base of every asset loaded from the assets folder (text, sprite, material, audio clip, ...).
/// Assets are immutable records once loaded and may be shared between caches and callers.
class Asset {
public:
    explicit Asset(std::string name) : name(std::move(name)) {}
    virtual ~Asset() = default;

    /// The asset's name: the last part of its path, without extension.
    const std::string& Name() const { return name; }

    /// Any asset at `path`, typed by its file: a ".png" is a `Sprite`, a ".wav" or ".ogg" an `AudioClip`,
    /// anything else a `TextAsset`. None when the path names no file.
    static std::shared_ptr<Asset> LoadAsset(const std::string& path);

private:
    std::string name;
};

/// A text file shipped with the game.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text(std::move(text)) {}

    const std::string& Text() const { return text; }

    /// The text asset at `path`, or none.
    static std::shared_ptr<TextAsset> LoadAsset(const std::string& path);

private:
    std::string text;
};

/// An asset type that loads itself by path: `T::LoadAsset(path)` gives the asset or none.
template <typename T>
concept LoadableAsset = std::derived_from<T, Asset> && requires(const std::string& path) {
    { T::LoadAsset(path) } -> std::convertible_to<std::shared_ptr<T>>;
};

/// The asset of type T at `path`, or none when nothing of that type is there.
template <LoadableAsset T> std::shared_ptr<T> LoadAsset(const std::string& path) {
    return T::LoadAsset(path);
}

/// The last part of a resource path without its extension ("Atlas/Skills.png" gives "Skills").
std::string AssetNameOf(const std::string& path);

} // namespace engine
