#pragma once

#include "support/TempFolder.h"

#include "engine/core/StaticResets.h"
#include "engine/kv/DataDirectory.h"

#include <filesystem>
#include <string>

namespace testsupport {

/// A fresh player data folder for one test, removed afterwards. `Restart` forgets every process-wide
/// state (singletons, the open store) as a new launch of the game would, and keeps the folder.
class TempDataDir {
public:
    TempDataDir() { engine::DataDirectory::SetPath(folder.Path()); }
    ~TempDataDir() { engine::StaticResets::ResetAll(); }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return folder.Path(); }

    void Restart() const {
        engine::StaticResets::ResetAll();
        engine::DataDirectory::SetPath(folder.Path());
    }

private:
    TempFolder folder;
};

} // namespace testsupport
