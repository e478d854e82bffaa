/*
 * Checks the balloon, skill, skill card, mission and text tables against what the game needs and
 * gathers the problems as text. The constructor points the assets root at the folder, runs the
 * five checks in a fixed order and then hands SetRoot an empty path. Each check runs inside
 * RunCheck, loads its table through the game's typed reader, then has IndexLines read the same
 * file raw to learn which line each id stands on. Checks that look across to another table go
 * through IfLoaded and skip that part when it does not load. All of them add to the shared
 * problems and summary.
 */
#include "app/tool/TableCheck.h"

#include "data/AutoCsvReaderManager.h"
#include "data/CSVLoader.h"
#include "data/MissionWaves.h"
#include "data/TypeConverter.h"
#include "engine/assets/Assets.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace tool {

namespace {

using game::AutoCsvReaderManager;

// Both ends are included: CheckSkills wants a row for each id from 1001 to 1008.
constexpr int SkillIdFirst = 1001;
constexpr int SkillIdLast = 1008;
// Both ends are included. IntList, FloatList and ColumnOf together cover exactly these seven
// numbers, so a wider range needs new entries there too.
constexpr int DimensionFirst = 101;
constexpr int DimensionLast = 107;

// The offers of the starting choice, which need cards whatever the dimension lists say.
constexpr std::array<std::pair<int, int>, 3> StarterOffers{{{1006, 106}, {1007, 106}, {1008, 105}}};

// Values the hero and its weapons read whether or not an offer can raise them.
constexpr std::array<std::pair<int, int>, 12> ValuesReadInPlay{{{1001, 101},
                                                                {1002, 102},
                                                                {1004, 107},
                                                                {1005, 105},
                                                                {1006, 106},
                                                                {1006, 102},
                                                                {1007, 106},
                                                                {1007, 102},
                                                                {1007, 103},
                                                                {1008, 105},
                                                                {1008, 102},
                                                                {1008, 103}}};

// Built once on first use and shared; CheckLocalization copies the list before adding the skill
// keys to it.
const std::vector<std::string>& InterfaceKeys() {
    static const std::vector<std::string> keys{
        "LOADING_HINT1",   "LOADING_HINT2", "LOADING_HINT3", "LOADING_HINT4",
        "LOADING_HINT5",   "LOADING_HINT6", "TOAST_0",       "TOAST_1",
        "TOAST_2",         "TOAST_3",       "TOAST_5",       "TOAST_9",
        "TOAST_10",        "TOAST_11",      "TOAST_12",      "TOAST_13",
        "TOAST_14",        "TOAST_15",      "UI_LOADING",    "UI_LEVEL_UP",
        "UI_LVL",          "UI_WAVE",       "UI_REVIVE",     "UI_CHOOSE_STARTING_SKILL",
        "UI_REVIVE_TITLE", "UI_GAME_OVER",  "UI_YOU_WIN",    "UI_SCORE",
        "UI_BEST_SCORE",   "UI_COINS",      "UI_CONTINUE"};
    return keys;
}

// Builds the sfx_id form of a card, so skill 1006 with dimension 106 gives "1006_106".
std::string EffectKey(int skillId, int dimension) {
    return std::to_string(skillId) + "_" + std::to_string(dimension);
}

// Returns the list for a dimension whose column holds whole numbers, and null for the rest, which
// lets ListSize fall through to FloatList.
const std::vector<int32_t>* IntList(const game::SkillsCSVAutoModel& skill, int dimension) {
    switch (dimension) {
    case 101:
        return &skill.points;
    case 102:
        return &skill.damage;
    case 106:
        return &skill.amount;
    default:
        return nullptr;
    }
}

const std::vector<float>* FloatList(const game::SkillsCSVAutoModel& skill, int dimension) {
    switch (dimension) {
    case 103:
        return &skill.cooldown;
    case 104:
        return &skill.duration;
    case 105:
        return &skill.range;
    case 107:
        return &skill.speed;
    default:
        return nullptr;
    }
}

// The dimension must lie in 101..107: outside that range both lookups return null and the last
// line would dereference it. CheckSkills filters its dimensions before calling.
size_t ListSize(const game::SkillsCSVAutoModel& skill, int dimension) {
    if (const auto* ints = IntList(skill, dimension)) {
        return ints->size();
    }
    return FloatList(skill, dimension)->size();
}

// Names the CSV column for use in messages. The order must follow the dimension numbers: 105 - 101
// = 4 picks "range". A number outside 101..107 would index past the array.
const char* ColumnOf(int dimension) {
    static constexpr std::array<const char*, 7> columns{"points", "damage", "cooldown", "duration",
                                                        "range",  "amount", "speed"};
    return columns[static_cast<size_t>(dimension - DimensionFirst)];
}

// Accepts just the spelling that std::to_string gives a number of 0 or more, because CheckMissions
// looks ids up that way. "0" and "12" pass; "", "07" and "-1" do not.
bool IsPlainNumber(const std::string& id) {
    if (id.empty() || (id.size() > 1 && id[0] == '0')) {
        return false;
    }
    for (char c : id) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// Same name but for letter case, white space and a byte order mark.
bool LooselyEqual(std::string_view name, std::string_view wanted) {
    std::string a;
    for (const char c : name) {
        // Keeps printable ASCII in lower case, so a byte order mark followed by "Unit_ID " becomes
        // "unit_id". The wanted name is not folded, so it must already be lower case without
        // spaces.
        if (static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x80) {
            a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return a == wanted;
}

// Gives 0 for an id without a known line, which Report takes as a sign to leave the line number
// out.
int LineOf(const std::map<std::string, int>& lines, const std::string& id) {
    const auto found = lines.find(id);
    return found == lines.end() ? 0 : found->second;
}

// Another table a check looks across to, or null when it does not load (its own check reports that).
template <typename Table> const Table* IfLoaded(const Table& (AutoCsvReaderManager::*table)()) {
    try {
        // Calls the chosen accessor on the shared manager and returns the address of the table it
        // refers to, so the table is not copied.
        return &(AutoCsvReaderManager::Instance().*table)();
    } catch (const engine::Error&) {
        return nullptr;
    }
}

} // namespace

// The path is cut back to its parent just when it is named CSV and has no CSV folder inside:
// "data/CSV" gives "data". An assets folder that itself happens to be called CSV is kept as it is.
std::filesystem::path TableCheck::AssetsRootOf(const std::string& dir) {
    if (dir.empty()) {
        return engine::Assets::Root();
    }
    const std::filesystem::path path(dir);
    if (!std::filesystem::is_directory(path / "CSV") && path.filename() == "CSV") {
        return path.parent_path();
    }
    return path;
}

// The root must be set before the first check, since the tables are found through it. The order of
// the calls fixes the order of the problems, and CheckBalloons has to come first because it starts
// the summary text.
TableCheck::TableCheck(const std::filesystem::path& assetsRoot) {
    engine::Assets::SetRoot(assetsRoot);
    CheckBalloons();
    CheckSkills();
    CheckSkillEffects();
    CheckMissions();
    CheckLocalization();
    // This comes after the last check because FileOf also depends on the root while problems are
    // being written.
    engine::Assets::SetRoot({});
}

// When the resource cannot be resolved, the path is put together from the root, so a problem about
// a file that is not there still says where it was looked for.
std::string TableCheck::FileOf(const std::string& resource) const {
    auto file = engine::Assets::Resolve(resource);
    return file ? file->string() : (engine::Assets::Root() / resource).string();
}

void TableCheck::Report(const std::string& resource, int line, const std::string& text) {
    problems.push_back(FileOf(resource) + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " +
                       text);
}

// An engine::Error ends this table's check but not the run: problems already reported stay, the
// error is added after them, and the constructor goes on to the next table.
void TableCheck::RunCheck(const std::string& resource, const std::function<void()>& check) {
    try {
        check();
    } catch (const engine::Error& error) {
        problems.push_back(FileOf(resource) + ": " + error.what());
    }
}

// Reads the file a second time as raw records, because those carry the line numbers. Without the
// key column the index comes back empty, so later reports on this table show no line.
TableCheck::LineIndex TableCheck::IndexLines(const std::string& resource, const std::string& idColumn) {
    LineIndex lines;
    const game::CSVTable table = game::CSVLoader::LoadCSV(resource);
    const std::vector<std::string>& headers = table.Headers();
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    // The mark is part of the first header name, so if that is the key column the exact search
    // below fails as well, and the loose comparison then supplies the hint.
    if (!headers.empty() && headers.front().starts_with(Bom)) {
        Report(resource, 1,
               "a byte order mark comes before the header, so its first column is not '" +
                   headers.front().substr(Bom.size()) + "'; save the file without one");
    }
    if (std::find(headers.begin(), headers.end(), idColumn) == headers.end()) {
        std::string hint;
        for (const std::string& name : headers) {
            if (LooselyEqual(name, idColumn)) {
                hint = " (there is '" + name + "': names must match exactly)";
            }
        }
        Report(resource, 1, "the header has no key column '" + idColumn + "'" + hint);
        return lines;
    }
    for (const game::CSVRecord& record : table.Records()) {
        // A record that has no field for the key column is left out of the index.
        if (const std::string* field = record.GetField(idColumn)) {
            // The readers read keys as texts, with "<comma>" standing for a comma.
            const std::string id = game::TypeConverter::ReplaceCommaWord(*field);
            const auto [at, inserted] = lines.try_emplace(id, record.Line());
            if (!inserted) {
                Report(resource, record.Line(),
                       idColumn + " '" + id + "' repeats the row of line " + std::to_string(at->second) +
                           "; the game keeps only this later row");
                at->second = record.Line();
            }
        }
    }
    return lines;
}

void TableCheck::CheckBalloons() {
    const std::string resource = game::BalloonsCSVAutoModel::Path;
    RunCheck(resource, [&] {
        // The typed load comes before the line index in each check: if it throws, RunCheck records
        // that error and the raw reading is not tried.
        const auto& balloons = AutoCsvReaderManager::Instance().BalloonsCSVAutoModelDic();
        const LineIndex lines = IndexLines(resource, "unit_id");
        // Kinds 0 to 5 must exist. Further kinds are allowed and go through the same row checks
        // below.
        for (int kind = 0; kind <= 5; ++kind) {
            if (!balloons.contains(kind)) {
                Report(resource, 0, "no row for balloon kind " + std::to_string(kind));
            }
        }
        for (const auto& [kind, row] : balloons) {
            // The index is keyed by the id as written in the file, so a number written differently
            // from its std::to_string form finds no line and is reported without one.
            const int line = LineOf(lines, std::to_string(kind));
            // A base of 0 is refused but a delta of 0 is fine, as the value then simply does not
            // grow. Attack, checked next, may also have a base of 0.
            if (row.hp_base <= 0 || row.hp_delta < 0) {
                Report(resource, line,
                       "balloon kind " + std::to_string(kind) +
                           " needs hp_base above 0 and hp_delta of 0 or more");
            }
            if (row.atk_base < 0 || row.atk_delta < 0) {
                Report(resource, line, "balloon kind " + std::to_string(kind) + " has a negative attack");
            }
            if (row.speed_base <= 0 || row.speed_delta < 0) {
                Report(resource, line,
                       "balloon kind " + std::to_string(kind) +
                           " needs speed_base above 0 and speed_delta of 0 or more");
            }
            if (!row.scores.IsPositive()) {
                Report(resource, line, "balloon kind " + std::to_string(kind) + " scores nothing");
            }
        }
        // Opens the summary without a comma; the later checks each add ", " first, giving text
        // such as "6 balloon kinds, 8 skills".
        summary += std::to_string(balloons.size()) + " balloon kinds";
    });
}

void TableCheck::CheckSkills() {
    const std::string resource = game::SkillsCSVAutoModel::Path;
    RunCheck(resource, [&] {
        const auto& skills = AutoCsvReaderManager::Instance().SkillsCSVAutoModelDic();
        const LineIndex lines = IndexLines(resource, "skill_id");
        for (int id = SkillIdFirst; id <= SkillIdLast; ++id) {
            if (!skills.contains(id)) {
                Report(resource, 0, "no row for skill " + std::to_string(id));
            }
        }
        for (const auto& [id, skill] : skills) {
            const int line = LineOf(lines, std::to_string(id));
            if (skill.dimensions.empty()) {
                Report(resource, line,
                       "skill " + std::to_string(id) + " has no dimensions for an offer to pick");
            }
            // Gathers the dimensions whose value lists must be filled: the valid ones the row
            // lists plus those in ValuesReadInPlay for this skill. If 1006 lists 106 and 999, then
            // 999 is reported and the set becomes 102 and 106. Being a set, it gives one report
            // per dimension even when both sources name it.
            std::set<int> used;
            for (int dimension : skill.dimensions) {
                // A number out of range must stay out of the set, because ListSize and ColumnOf
                // below cannot handle it.
                if (dimension < DimensionFirst || dimension > DimensionLast) {
                    Report(resource, line,
                           "skill " + std::to_string(id) + " lists dimension " + std::to_string(dimension) +
                               ", which is not one of 101..107");
                } else {
                    used.insert(dimension);
                }
            }
            for (const auto& [readId, dimension] : ValuesReadInPlay) {
                if (readId == id) {
                    used.insert(dimension);
                }
            }
            for (int dimension : used) {
                // Two elements are needed, the base and the step, so a list holding just the base
                // is reported too.
                if (ListSize(skill, dimension) < 2) {
                    Report(resource, line,
                           "skill " + std::to_string(id) + " uses dimension " + std::to_string(dimension) +
                               " but its '" + ColumnOf(dimension) +
                               "' list has fewer than two elements (base#step)");
                }
            }
        }
        summary += ", " + std::to_string(skills.size()) + " skills";
    });
}

void TableCheck::CheckSkillEffects() {
    const std::string resource = game::SkillEffectsCSVAutoModel::Path;
    RunCheck(resource, [&] {
        const auto& effects = AutoCsvReaderManager::Instance().SkillEffectsCSVAutoModelDic();
        const LineIndex lines = IndexLines(resource, "sfx_id");

        // Collects the card keys an offer can ask for; a starter offer that is also in a skill's
        // dimension list is checked once.
        std::set<std::string> pickable;
        for (const auto& [skillId, dimension] : StarterOffers) {
            pickable.insert(EffectKey(skillId, dimension));
        }
        // If the skills table does not load, the starter offers are still checked. Dimensions are
        // not filtered by range here, so a wrong one also leads to a report of its missing card.
        if (const auto* skills = IfLoaded(&AutoCsvReaderManager::SkillsCSVAutoModelDic)) {
            for (const auto& [id, skill] : *skills) {
                for (int dimension : skill.dimensions) {
                    pickable.insert(EffectKey(id, dimension));
                }
            }
        }
        for (const std::string& key : pickable) {
            if (!effects.contains(key)) {
                Report(resource, 0, "no card row '" + key + "' for an offer the level-up view can show");
            }
        }
        // Goes the other way, over the rows that exist, so cards no offer can reach are checked as
        // well.
        for (const auto& [key, effect] : effects) {
            const int line = LineOf(lines, key);
            if (effect.desc.find("{0}") == std::string::npos) {
                Report(resource, line, "card '" + key + "' has no {0} for the step value in its desc");
            }
            // The sprite field is held as its parts, and both the atlas and the sprite name must
            // be present.
            if (effect.sprite.size() < 2) {
                Report(resource, line, "card '" + key + "' needs a sprite of the form atlas#sprite");
            }
        }
        summary += ", " + std::to_string(effects.size()) + " skill cards";
    });
}

void TableCheck::CheckMissions() {
    const std::string resource = game::MissionsCSVAutoModel::Path;
    RunCheck(resource, [&] {
        const auto& missions = AutoCsvReaderManager::Instance().MissionsCSVAutoModelDic();
        const LineIndex lines = IndexLines(resource, "mission_id");
        const auto* balloons = IfLoaded(&AutoCsvReaderManager::BalloonsCSVAutoModelDic);

        // Needs its own report, since the loops below do nothing for an empty table.
        if (missions.empty()) {
            Report(resource, 0, "the table has no missions");
        }
        for (const auto& [id, mission] : missions) {
            if (!IsPlainNumber(id)) {
                Report(resource, LineOf(lines, id),
                       "mission_id '" + id + "' is not a plain number such as 0, 1, 2");
            }
        }
        // With n rows, the ids 0 to n - 1 must all exist. Ids 0, 1 and 3 make three rows, so 2 is
        // reported missing and 3 needs no report of its own.
        for (size_t number = 0; number < missions.size(); ++number) {
            if (!missions.contains(std::to_string(number))) {
                Report(resource, 0,
                       "mission ids must run from 0 without gaps; '" + std::to_string(number) +
                           "' is missing");
            }
        }
        for (const auto& [id, mission] : missions) {
            const int line = LineOf(lines, id);
            if (mission.waves.empty()) {
                Report(resource, line, "mission " + id + " spawns no waves");
            }
            for (const std::string& entry : mission.waves) {
                // Caught per entry, so a badly written wave is reported with its row's line and
                // the remaining entries are still read. Left to RunCheck, the error would end the
                // whole missions check.
                try {
                    const game::MissionWave wave = game::ParseMissionWave(entry);
                    // The kind is compared with the balloon rows just when that table loaded;
                    // otherwise every wave would be reported for a fault in another file.
                    if (balloons != nullptr && !balloons->contains(wave.UnitType)) {
                        Report(resource, line,
                               "wave entry '" + entry + "' names balloon kind " +
                                   std::to_string(wave.UnitType) + ", which has no row in CSV/balloons");
                    }
                    if (wave.Amount <= 0) {
                        Report(resource, line, "wave entry '" + entry + "' spawns no balloons");
                    }
                } catch (const engine::Error& error) {
                    Report(resource, line, "wave entry '" + entry + "' is not kind@count: " + error.what());
                }
            }
            if (!mission.pass_scores.IsPositive()) {
                Report(resource, line, "mission " + id + " needs pass_scores above 0");
            }
        }
        summary += ", " + std::to_string(missions.size()) + " missions";
    });
}

void TableCheck::CheckLocalization() {
    const std::string resource = game::LocalizationCSVAutoModel::Path;
    RunCheck(resource, [&] {
        const auto& texts = AutoCsvReaderManager::Instance().LocalizationCSVAutoModelDic();
        const LineIndex lines = IndexLines(resource, "key");

        // A copy, because the keys that depend on the skill and card tables are added to it.
        std::vector<std::string> keys = InterfaceKeys();
        if (const auto* skills = IfLoaded(&AutoCsvReaderManager::SkillsCSVAutoModelDic)) {
            for (const auto& [id, skill] : *skills) {
                // Skill 1001 needs the key "SKILL_NAME_1001"; in the loop below, card "1006_106"
                // needs "SKILL_DESC_1006_106".
                keys.push_back("SKILL_NAME_" + std::to_string(id));
            }
        }
        if (const auto* effects = IfLoaded(&AutoCsvReaderManager::SkillEffectsCSVAutoModelDic)) {
            for (const auto& [id, effect] : *effects) {
                keys.push_back("SKILL_DESC_" + id);
            }
        }
        for (const std::string& key : keys) {
            if (!texts.contains(key)) {
                Report(resource, 0, "no text for key '" + key + "'");
            }
        }
        for (const auto& [key, row] : texts) {
            // Pairs each column name with a pointer to the row's text, so one loop can check all
            // six languages and report each empty one by name. Extra keys that no check asks for
            // are held to this too.
            const std::array<std::pair<const char*, const std::string*>, 6> languages{{{"en", &row.en},
                                                                                       {"zh", &row.zh},
                                                                                       {"fr", &row.fr},
                                                                                       {"de", &row.de},
                                                                                       {"es", &row.es},
                                                                                       {"jp", &row.jp}}};
            for (const auto& [language, text] : languages) {
                if (text->empty()) {
                    Report(resource, LineOf(lines, key), "key '" + key + "' has no " + language + " text");
                }
            }
        }
        summary += ", " + std::to_string(texts.size()) + " texts";
    });
}

} // namespace tool
