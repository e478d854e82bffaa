#pragma once

#include "kit/Singleton.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncAssetLoader.h"
#include "engine/assets/AudioClipAsset.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace game {

/// The one place that loads shipped assets by path. Templates, materials, atlases and custom assets
/// are cached by full path and loaded once; nothing ever leaves a cache. Main thread only.
class ResourcePool : public Singleton<ResourcePool> {
public:
    /// Sprites of one atlas by name.
    using SpriteMap = std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>;
    /// Gets the loaded asset (or none) and whether the load succeeded.
    template <typename T> using LoadCallback = std::function<void(std::shared_ptr<T> asset, bool success)>;

    static inline const std::string WINDOW_PREFAB_DIR = "Prefabs/Windows/";
    static inline const std::string WINDOW_ITEMS_PREFAB_DIR = "Prefabs/WindowItems/";
    static inline const std::string GAME_PREFAB_DIR = "Prefabs/Game/";
    static inline const std::string OTHERS_PREFAB_DIR = "Prefabs/Others/";
    static inline const std::string MATERIALS_PREFAB_DIR = "Materials/";
    static inline const std::string ATLAS_DIR = "Atlas/";
    static inline const std::string JSON_DIR = "Json/";
    static inline const std::string AUDIO_DIR = "Audio/";
    static inline const std::string CUSTOM_DIR = "Custom/";

    /// The window template `prefabName` ("Prefabs/Windows/" + name).
    engine::SceneObject* GetWindowItem(const std::string& prefabName);
    /// The window item template `prefabName` ("Prefabs/WindowItems/" + name).
    engine::SceneObject* GetWindowItemItem(const std::string& prefabName);
    /// The game template `prefabName` ("Prefabs/Game/" + name).
    engine::SceneObject* GetGameItem(const std::string& prefabName);
    /// The template `prefabName` under "Prefabs/Others/".
    engine::SceneObject* GetOthersItem(const std::string& prefabName);
    /// The template at the full path, cached; logs "Prefab <path> does not exist" and gives null when
    /// there is none.
    engine::SceneObject* GetItemPrefab(const std::string& prefabNameStr);

    /// The material "Materials/" + name, cached; logs "Material <path> does not exist" when missing.
    std::shared_ptr<engine::MaterialAsset> GetMaterial(const std::string& matName);
    /// The sprites of atlas "Atlas/" + name, cached; logs "Atlas <path> does not exist or has no sprite"
    /// and gives null when it has none. Two sprites of one name throw `FormatError`.
    const SpriteMap* GetAtlas(const std::string& atlasName);
    /// The sprite `spriteName` of an atlas, or none.
    std::shared_ptr<engine::Sprite> GetSpriteItem(const std::string& atlasName,
                                                  const std::string& spriteName);
    /// The same with (atlas name, sprite name); fewer than two elements throw `OutOfRangeError`.
    std::shared_ptr<engine::Sprite> GetSpriteItem(std::span<const std::string> atlasIdentifier);
    /// The sprite at dirName + spriteName, not cached.
    std::shared_ptr<engine::Sprite> GetRawSpriteItem(const std::string& dirName,
                                                     const std::string& spriteName);
    /// The text at "Json/" + name, not cached; throws `NullReferenceError` when there is none.
    std::string GetJsonString(const std::string& name);
    /// The clip at "Audio/" + name, not cached; none when missing.
    std::shared_ptr<engine::AudioClipAsset> GetAudioClip(const std::string& name);

    /// The asset of type T at "Custom/" + name. With `shouldCached` a cached asset is taken; otherwise, or
    /// when none is cached, it is loaded and the result (even none) replaces the cache entry.
    template <engine::LoadableAsset T>
    std::shared_ptr<T> GetCustomItem(const std::string& name, bool shouldCached);

    /// Loads the asset at key `path` on the worker thread, cached: a cached asset completes at once; a new
    /// one completes on the main thread in a later frame and is cached on success.
    template <engine::LoadableAsset T> void LoadAsync(const std::string& path, LoadCallback<T> onComplete);
    /// Loads the asset at key `path` on the worker thread without caching; completes on the main thread
    /// in a later frame with (asset, true), or (none, false) when there is nothing or the load failed.
    template <engine::LoadableAsset T>
    void LoadAsyncOnce(const std::string& path, LoadCallback<T> onComplete);

    /// Drops cached materials, atlases and assets that nothing outside the pool holds any more (they
    /// load again when asked for); how many entries went.
    std::size_t UnloadUnusedAssets();

private:
    std::unordered_map<std::string, engine::Ref<engine::SceneObject>> prefabDict;
    std::unordered_map<std::string, std::shared_ptr<engine::MaterialAsset>> matDict;
    std::unordered_map<std::string, SpriteMap> atlasDict;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> customDict;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> asyncDict;
};

template <engine::LoadableAsset T>
std::shared_ptr<T> ResourcePool::GetCustomItem(const std::string& name, bool shouldCached) {
    const std::string path = CUSTOM_DIR + name;
    if (shouldCached) {
        if (auto cached = customDict.find(path); cached != customDict.end()) {
            return std::dynamic_pointer_cast<T>(cached->second);
        }
    }
    std::shared_ptr<engine::Asset> loaded = engine::LoadAsset<T>(path);
    customDict[path] = loaded;
    return std::dynamic_pointer_cast<T>(loaded);
}

template <engine::LoadableAsset T>
void ResourcePool::LoadAsyncOnce(const std::string& path, LoadCallback<T> onComplete) {
    engine::AsyncAssetLoader::OfCurrentHost().Load(
        path, [path] { return std::shared_ptr<engine::Asset>(engine::LoadAsset<T>(path)); },
        [onComplete = std::move(onComplete)](std::shared_ptr<engine::Asset> asset) {
            if (onComplete) {
                const bool success = asset != nullptr;
                onComplete(std::dynamic_pointer_cast<T>(std::move(asset)), success);
            }
        });
}

template <engine::LoadableAsset T>
void ResourcePool::LoadAsync(const std::string& path, LoadCallback<T> onComplete) {
    if (auto cached = asyncDict.find(path); cached != asyncDict.end()) {
        if (onComplete) {
            onComplete(std::dynamic_pointer_cast<T>(cached->second), true);
        }
        return;
    }
    LoadAsyncOnce<T>(
        path, [this, path, onComplete = std::move(onComplete)](std::shared_ptr<T> asset, bool success) {
            if (success) {
                asyncDict[path] = asset;
            }
            if (onComplete) {
                onComplete(std::move(asset), success);
            }
        });
}

} // namespace game
