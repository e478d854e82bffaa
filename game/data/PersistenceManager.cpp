/*
 * Keeps encrypted texts in a key-value store or in files, under names made from the MD5 of the
 * caller's key. Writing and reading hash the name alike and use the same cached AES key, so texts
 * saved under another key cannot be recovered with the current one. A text that cannot be read is
 * moved aside as stored, without decrypting it. Collection types get their storage names here too.
 */
#include "data/PersistenceManager.h"

#include "data/AESEncryptor.h"
#include "data/MD5Encryptor.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TypeName.h"
#include "engine/kv/FileStore.h"
#include "engine/kv/KeyValueStore.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace game {

namespace {

// The environment comes first, and the asset is read only when the variable is unset. A variable
// set to an empty text does not fall back to the asset; it fails the length check. The source is
// remembered so that the error can say where a bad key came from without showing the key.
std::string LoadSaveKey() {
    std::string key;
    std::string source;
    if (const char* fromEnvironment = std::getenv(PersistenceManager::SaveKeyVariable)) {
        key = fromEnvironment;
        source = PersistenceManager::SaveKeyVariable;
    } else {
        std::optional<nlohmann::json> asset = engine::Assets::LoadJson(PersistenceManager::SaveKeyAsset);
        source = std::string("the asset ") + PersistenceManager::SaveKeyAsset;
        if (!asset || !asset->is_object() || !asset->contains("PASSWORD") ||
            !(*asset)["PASSWORD"].is_string()) {
            throw engine::FormatError("No save key: set " + std::string(PersistenceManager::SaveKeyVariable) +
                                      " or give " + source + " a text member \"PASSWORD\"");
        }
        key = (*asset)["PASSWORD"].get<std::string>();
    }
    std::size_t multiByte = 0;
    // Unsigned, because a plain char may be negative and would then never reach 0x80.
    for (unsigned char c : key) {
        multiByte += c >= 0x80 ? 1 : 0;
    }
    // The size counts bytes: 30 ASCII characters and one two-byte UTF-8 character also make 32,
    // and only the second test refuses them.
    if (key.size() != 32 || multiByte != 0) {
        throw engine::FormatError("The save key from " + source + " must be 32 one-byte characters; it has " +
                                  std::to_string(key.size()) + " bytes" +
                                  (multiByte ? ", some outside ASCII" : ""));
    }
    return key;
}

// Whole seconds, so two calls within one second give the same suffix; the callers add a counter
// when the name is taken.
std::string UnreadableSuffix() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return ".unreadable." + std::to_string(seconds.count());
}

} // namespace

PersistenceManager::PersistenceManager() {
    // Called for its effect: it loads and checks the key, and a failure leaves the constructor as
    // an exception.
    PASSWORD();
}

// Loads the key on first use, under a lock so that concurrent first calls load it once. If loading
// throws, nothing is cached and the next call tries again. The returned reference lasts until the
// static reset destroys the text, so it should not be kept.
const std::string& PersistenceManager::PASSWORD() {
    static std::mutex lock;
    static std::unique_ptr<std::string> key;
    std::lock_guard guard(lock);
    if (!key) {
        key = std::make_unique<std::string>(LoadSaveKey());
        engine::StaticResets::Register([] {
            std::lock_guard resetGuard(lock);
            key.reset();
        });
    }
    return *key;
}

void PersistenceManager::SetPrefs(const std::string& key, const std::string& val) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    store.Set(MD5Encryptor::Encrypt(key), AESEncryptor::Encrypt(val, PASSWORD()));
    store.SaveInBackground();
}

void PersistenceManager::SetPrefsTogether(const std::vector<std::pair<std::string, std::string>>& entries) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // The store's changes since its last save form one transaction.
    store.Save();
    for (const auto& [key, val] : entries) {
        store.Set(MD5Encryptor::Encrypt(key), AESEncryptor::Encrypt(val, PASSWORD()));
    }
    store.Save();
}

std::optional<std::string> PersistenceManager::GetPrefs(const std::string& key) {
    std::optional<std::string> stored = engine::KeyValueStore::Default().Get(MD5Encryptor::Encrypt(key));
    if (!stored) {
        return std::nullopt;
    }
    // Only a missing entry gives none; an entry that exists but is empty still goes to decryption.
    return AESEncryptor::Decrypt(*stored, PASSWORD());
}

void PersistenceManager::DeletePrefs(const std::string& key) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    store.Delete(MD5Encryptor::Encrypt(key));
    store.SaveInBackground();
}

void PersistenceManager::SetFile(const std::string& key, const std::string& val) {
    engine::FileStore::Write(FilePath(key), AESEncryptor::Encrypt(val, PASSWORD()));
}

std::optional<std::string> PersistenceManager::GetFile(const std::string& key) {
    std::optional<std::string> stored = engine::FileStore::Read(FilePath(key));
    if (!stored) {
        return std::nullopt;
    }
    return AESEncryptor::Decrypt(*stored, PASSWORD());
}

void PersistenceManager::DeleteFile(const std::string& key) {
    engine::FileStore::Delete(FilePath(key));
}

std::string PersistenceManager::KeepUnreadablePrefs(const std::string& key) {
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    const std::string hashed = MD5Encryptor::Encrypt(key);
    const std::string base = hashed + UnreadableSuffix();
    std::string kept = base;
    // Looks for a free name, so an earlier text kept in the same second is not overwritten: the
    // first clash tries ".2", the next ".3".
    for (int n = 2; store.Has(kept); ++n) {
        kept = base + "." + std::to_string(n);
    }
    // Copy and removal commit together: the text is never lost, and the next launch starts clean.
    store.Set(kept, store.Get(hashed).value_or(""));
    store.Delete(hashed);
    store.Save();
    return kept;
}

std::string PersistenceManager::KeepUnreadableFile(const std::string& key) {
    const std::string path = FilePath(key);
    const std::string base = "Files/" + MD5Encryptor::Encrypt(key) + UnreadableSuffix();
    std::string kept = base;
    for (int n = 2; engine::FileStore::Exists(kept); ++n) {
        kept = base + "." + std::to_string(n);
    }
    // The copy is written before the original is deleted, so a stop between the two steps leaves
    // both files rather than neither.
    engine::FileStore::Write(kept, engine::FileStore::Read(path).value_or(""));
    engine::FileStore::Delete(path);
    return kept;
}

std::string PersistenceManager::FilePath(const std::string& key) {
    return "Files/" + MD5Encryptor::Encrypt(key) + ".save";
}

// Cuts the namespace and the template arguments off the type's name. Renaming a class or changing
// its number of parameters changes the result, and texts stored under the old name are then not
// found.
std::string PersistenceManager::StorageName(const std::type_info& type) {
    const std::string name = engine::TypeName(type);
    const std::size_t open = name.find('<');
    // Searching backwards from the "<" skips any "::" inside the template arguments; without a "<"
    // the whole name is searched.
    const std::size_t colon = name.rfind("::", open);
    const std::size_t start = colon == std::string::npos ? 0 : colon + 2;
    if (open == std::string::npos) {
        return name.substr(start);
    }
    int depth = 0;
    int parameters = 1;
    // Counts the commas directly inside the outer brackets, starting from one parameter. For
    // "game::Box<int, std::map<int, int>>" the first comma is at depth 1 and counts, the second is
    // at depth 2 and does not, so the result is "Box`2".
    for (std::size_t i = open; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (name[i] == ',' && depth == 1) {
            ++parameters;
        }
    }
    return name.substr(start, open - start) + "`" + std::to_string(parameters);
}

} // namespace game
