#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tool {

/// Loads the five game tables from an assets folder through the game's own readers and checks
/// what the game needs of them. Every problem names its file and line.
class TableCheck {
public:
    /// The assets folder `dir` names: an assets folder (holding CSV/) or its CSV folder itself; the game's
    /// own when `dir` is empty.
    static std::filesystem::path AssetsRootOf(const std::string& dir);

    /// Runs every check on the tables under `assetsRoot`/CSV; the problems found are kept.
    explicit TableCheck(const std::filesystem::path& assetsRoot);

    /// "file:line: text" for every problem found, in check order.
    const std::vector<std::string>& Problems() const { return problems; }
    /// One line on what was loaded, for a passing check.
    const std::string& Summary() const { return summary; }

private:
    // Line of each row by its id column (the last line when an id repeats, as the later row wins);
    // reports a missing or misnamed id column, a byte order mark and repeated ids.
    using LineIndex = std::map<std::string, int>;

    LineIndex IndexLines(const std::string& resource, const std::string& idColumn);
    std::string FileOf(const std::string& resource) const;
    void Report(const std::string& resource, int line, const std::string& text);
    // Runs one table's check; a table that does not load is one problem, named with its file.
    void RunCheck(const std::string& resource, const std::function<void()>& check);

    void CheckBalloons();
    void CheckSkills();
    void CheckSkillEffects();
    void CheckMissions();
    void CheckLocalization();

    std::vector<std::string> problems;
    std::string summary;
};

} // namespace tool
