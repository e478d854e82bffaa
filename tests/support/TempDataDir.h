#pragma once

#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {

/// A fresh player data folder for one test, removed afterwards. `Restart` forgets every process-wide
/// state (singletons, the open store) as a new launch of the game would, and keeps the folder.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pop-data-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        dir = pattern;
        engine::DataDirectory::SetPath(dir);
    }
    ~TempDataDir() {
        engine::StaticResets::ResetAll();
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return dir; }

    void Restart() const {
        engine::StaticResets::ResetAll();
        engine::DataDirectory::SetPath(dir);
    }

private:
    std::filesystem::path dir;
};

} // namespace testsupport
