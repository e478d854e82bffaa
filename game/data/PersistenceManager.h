#pragma once

#include "kit/Singleton.h"

#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace game {

/// Stores collections' texts: the name is hashed with MD5, the text encrypted with AES under `PASSWORD`,
/// then kept in the host's key-value store or in a file under the player data folder.
class PersistenceManager : public Singleton<PersistenceManager> {
public:
    /// Environment variable that supplies the save key.
    static constexpr const char* SaveKeyVariable = "POP_SAVE_KEY";
    /// Asset that supplies the save key when the variable is not set.
    static constexpr const char* SaveKeyAsset = "Config/save";

    /// Checks the save key, so a bad one is reported at start.
    PersistenceManager();

    /// The AES key as text: POP_SAVE_KEY when set, else "PASSWORD" of the save asset; 32 one-byte
    /// characters, else `FormatError`.
    static const std::string& PASSWORD();

    /// Stores `val` encrypted under the hash of `key`, durably.
    void SetPrefs(const std::string& key, const std::string& val);
    /// Stores every (key, text) pair as `SetPrefs` does, in one commit: all of them or, on failure, none.
    void SetPrefsTogether(const std::vector<std::pair<std::string, std::string>>& entries);
    /// The decrypted text under the hash of `key`, or none when absent.
    std::optional<std::string> GetPrefs(const std::string& key);
    /// Deletes the entry under the hash of `key`.
    void DeletePrefs(const std::string& key);
    /// Writes `val` encrypted to the file of `key`.
    void SetFile(const std::string& key, const std::string& val);
    /// The decrypted text of the file of `key`, or none when there is no file.
    std::optional<std::string> GetFile(const std::string& key);
    /// Deletes the file of `key`.
    void DeleteFile(const std::string& key);

    /// Moves the unreadable stored text of `key` aside, unchanged, to "<hash>.unreadable.<UTC seconds>";
    /// returns that key.
    std::string KeepUnreadablePrefs(const std::string& key);
    /// The same for the file of `key`; returns the kept file's path in the data folder.
    std::string KeepUnreadableFile(const std::string& key);

    /// Path of the file of `key` in the data folder: "Files/" + hash + ".save".
    static std::string FilePath(const std::string& key);
    /// The storage name of a collection class: its simple name, and for a generic class a grave accent
    /// and its count of type parameters ("BaseJsonCollection`1").
    static std::string StorageName(const std::type_info& type);
};

} // namespace game
