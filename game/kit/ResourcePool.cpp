/*
 * Turns short asset names into full paths by putting a fixed directory in front, then loads what
 * lies there. Templates, materials and atlases are looked up in a map keyed by that full path
 * first, and only successful loads are stored, so a missing asset is tried and logged again on the
 * next request. Sprite lookups go through the atlas cache, while raw sprites, JSON text and audio
 * clips go to the loader on every call. UnloadUnusedAssets then trims the shared-pointer caches by
 * reference count.
 */
#include "kit/ResourcePool.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace game {

engine::SceneObject* ResourcePool::GetWindowItem(const std::string& prefabName) {
    return GetItemPrefab(WINDOW_PREFAB_DIR + prefabName);
}

engine::SceneObject* ResourcePool::GetWindowItemItem(const std::string& prefabName) {
    return GetItemPrefab(WINDOW_ITEMS_PREFAB_DIR + prefabName);
}

engine::SceneObject* ResourcePool::GetGameItem(const std::string& prefabName) {
    return GetItemPrefab(GAME_PREFAB_DIR + prefabName);
}

engine::SceneObject* ResourcePool::GetOthersItem(const std::string& prefabName) {
    return GetItemPrefab(OTHERS_PREFAB_DIR + prefabName);
}

engine::SceneObject* ResourcePool::GetItemPrefab(const std::string& prefabNameStr) {
    // A template reads empty once its scene is gone; it is then loaded again for the current one.
    if (auto cached = prefabDict.find(prefabNameStr); cached != prefabDict.end() && cached->second) {
        return cached->second.Get();
    }
    engine::SceneObject* prefab = engine::Prefabs::Load(prefabNameStr);
    if (prefab == nullptr) {
        engine::Log::Error("Prefab " + prefabNameStr + " does not exist");
        return nullptr;
    }
    // Assignment through the index operator matters here: the key may still hold an emptied
    // reference, which emplace would leave in place.
    prefabDict[prefabNameStr] = prefab;
    return prefab;
}

std::shared_ptr<engine::MaterialAsset> ResourcePool::GetMaterial(const std::string& matName) {
    const std::string path = MATERIALS_PREFAB_DIR + matName;
    if (auto cached = matDict.find(path); cached != matDict.end()) {
        return cached->second;
    }
    std::shared_ptr<engine::MaterialAsset> material = engine::LoadAsset<engine::MaterialAsset>(path);
    if (!material) {
        engine::Log::Error("Material " + path + " does not exist");
        return nullptr;
    }
    matDict.emplace(path, material);
    return material;
}

const ResourcePool::SpriteMap* ResourcePool::GetAtlas(const std::string& atlasName) {
    const std::string path = ATLAS_DIR + atlasName;
    if (auto cached = atlasDict.find(path); cached != atlasDict.end()) {
        return &cached->second;
    }
    const std::vector<std::shared_ptr<engine::Sprite>> sprites = engine::Sprite::LoadAll(path);
    if (sprites.empty()) {
        engine::Log::Error("Atlas " + path + " does not exist or has no sprite");
        return nullptr;
    }
    SpriteMap map;
    for (const std::shared_ptr<engine::Sprite>& sprite : sprites) {
        // emplace reports false for a name already in the map. The throw comes before the atlas is
        // stored, so a later call loads it and throws again.
        if (!map.emplace(sprite->Name(), sprite).second) {
            throw engine::FormatError("Atlas " + path + " has more than one sprite named " + sprite->Name());
        }
    }
    // The address stays valid while other atlases are added, since an unordered_map does not move
    // its elements on rehash; it ends when UnloadUnusedAssets erases the entry.
    return &atlasDict.emplace(path, std::move(map)).first->second;
}

std::shared_ptr<engine::Sprite> ResourcePool::GetSpriteItem(const std::string& atlasName,
                                                            const std::string& spriteName) {
    const SpriteMap* atlas = GetAtlas(atlasName);
    if (atlas == nullptr) {
        return nullptr;
    }
    auto found = atlas->find(spriteName);
    // An unknown sprite name gives null without a log entry, unlike a missing atlas, which
    // GetAtlas has already logged.
    return found == atlas->end() ? nullptr : found->second;
}

std::shared_ptr<engine::Sprite> ResourcePool::GetSpriteItem(std::span<const std::string> atlasIdentifier) {
    // Elements after the second are ignored.
    if (atlasIdentifier.size() < 2) {
        throw engine::OutOfRangeError("Index was outside the bounds of the array.");
    }
    return GetSpriteItem(atlasIdentifier[0], atlasIdentifier[1]);
}

std::shared_ptr<engine::Sprite> ResourcePool::GetRawSpriteItem(const std::string& dirName,
                                                               const std::string& spriteName) {
    // The two strings are joined as they are, so dirName has to bring its own trailing slash.
    return engine::LoadAsset<engine::Sprite>(dirName + spriteName);
}

std::string ResourcePool::GetJsonString(const std::string& name) {
    const std::string path = JSON_DIR + name;
    std::shared_ptr<engine::TextAsset> text = engine::LoadAsset<engine::TextAsset>(path);
    if (!text) {
        throw engine::NullReferenceError("Text asset " + path + " does not exist");
    }
    return text->Text();
}

std::shared_ptr<engine::AudioClipAsset> ResourcePool::GetAudioClip(const std::string& name) {
    return engine::LoadAsset<engine::AudioClipAsset>(AUDIO_DIR + name);
}

std::size_t ResourcePool::UnloadUnusedAssets() {
    // A count of 1 is the pool's own reference; 0 is an empty entry, which GetCustomItem stores
    // after a failed load. prefabDict is not swept.
    const auto unused = [](const auto& entry) { return entry.second.use_count() <= 1; };
    std::size_t dropped =
        std::erase_if(matDict, unused) + std::erase_if(customDict, unused) + std::erase_if(asyncDict, unused);
    // An atlas goes as a whole or not at all: one sprite held elsewhere keeps all its siblings. A
    // map pointer obtained from GetAtlas does not count as a use, so it must not be kept across
    // this call.
    dropped += std::erase_if(atlasDict, [](const auto& atlas) {
        for (const auto& [name, sprite] : atlas.second) {
            if (sprite.use_count() > 1) {
                return false;
            }
        }
        return true;
    });
    return dropped;
}

} // namespace game
