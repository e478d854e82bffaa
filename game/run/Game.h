#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Host;
class Renderer;
} // namespace engine

namespace game {

/// A step of a skill: the skill and the dimension of it that rises, numbered as the skill tables number
/// them.
struct SkillStep {
    std::int32_t skill = 0;
    std::int32_t dimension = 0;
};

/// How well the bot plays: `Naive` runs from any balloon that comes near, `Skilled` keeps its distance
/// from a crowd, kites it along the walls and weighs each offer by what the hero needs.
enum class BotSkill { Naive, Skilled };

/// How a run is played.
struct RunOptions {
    /// The loading screen at the first frame, then the HUD with the pause and the first choice of skill.
    /// Without it the arena runs at once and the first choice waits for a full level bar.
    bool startUp = false;
    /// The bot steers and answers the views as a player would.
    bool autoplay = false;
    /// Keep this many balloons in the arena, topped up as they pop (a load test; 0: the waves alone).
    int crowd = 0;
    /// The language of the run's texts, one of `LanguageCodes`, set in the profile as the settings set it;
    /// empty: the one the profile keeps.
    std::string language{};
    /// How well the bot plays, with `autoplay`.
    BotSkill bot = BotSkill::Naive;
};

/// The languages a run can be played in, by their codes.
inline constexpr std::array<std::string_view, 6> LanguageCodes{"en", "zh", "fr", "de", "es", "jp"};

/// The run as it stood at one moment, taken every `RunSample::EverySeconds` of game time.
struct RunSample {
    static constexpr double EverySeconds = 10.0;
    double seconds = 0.0;
    /// The run's score as a number (it loses digits past a double's precision).
    double score = 0.0;
    std::int32_t level = 0;
    std::int32_t mission = 0;
    std::int64_t wave = 0;
    bool alive = false;
    std::int64_t health = 0;
    /// Balloons in the arena and not popped, by unit type.
    std::array<std::int64_t, 6> balloons{};
    /// Coins the run holds (what revivals are paid from).
    std::int64_t coins = 0;
    std::int64_t revivals = 0;
    /// Which run it is, the first being 1.
    std::int64_t run = 0;
};

/// What a run has done so far.
struct RunState {
    std::int64_t waves = 0;
    /// By unit type: 0 round, 1 dog, 2 unicorn, 3 squid, 4 poppy, 5 crab.
    std::array<std::int64_t, 6> spawned{};
    std::array<std::int64_t, 6> popped{};
    std::int64_t hitsTaken = 0;
    std::int64_t damageTaken = 0;
    std::int64_t deaths = 0;
    std::int64_t revivals = 0;
    std::string score = "0";
    std::string bestScore = "0";
    std::int32_t level = 0;
    std::int64_t levelUps = 0;
    /// Level-up cards and settlement buttons pressed through the views; coins the HUD counter counted
    /// (each at its pick) and coins whose pictures are still flying to it.
    std::int64_t cardsPressed = 0;
    std::int64_t settlementPresses = 0;
    std::int64_t coinsOnCounter = 0;
    std::int64_t coinsInFlight = 0;
    std::vector<SkillStep> skillPicks;
    std::int32_t missionsCompleted = 0;
    std::int64_t coinsCollected = 0;
    double survivalSeconds = 0.0;
    /// The hash of the game's state (the hero, every balloon, the scores and the mission) at the end of
    /// each whole second of game time, then as it is now; 16 hex digits each.
    std::vector<std::string> stateHashes;
    std::string finalHash;
    /// Seconds between the hashes in `stateHashes`: 1, doubled each time a long run would keep more than
    /// 8192 of them.
    std::int64_t stateHashSeconds = 1;
    /// Balloons still frozen after the game went on again (summed over the resumes), and balloon steps
    /// made while the game stood paused (one per balloon and frame): both 0 when the pause holds.
    std::int64_t frozenAfterResume = 0;
    std::int64_t movesWhilePaused = 0;
    /// Runs played (the first included: PLAY AGAIN starts the next), the game seconds of each ended run,
    /// revivals paid with coins and the coins they cost, strikes the grace after a revival turned away.
    std::int64_t runs = 0;
    std::vector<double> runSeconds;
    std::int64_t revivalsPaid = 0;
    std::int64_t coinsSpent = 0;
    std::int64_t graceHitsBlocked = 0;
    /// Stretches of time a balloon or a coin spent out past the walls' inner faces (0 in a sound run).
    std::int64_t balloonsOutsideWalls = 0;
    std::int64_t coinsOutsideWalls = 0;
    /// Game seconds of each death, of each level-up (a choice opening after the run's first, which is the
    /// starting one), of each mission completed, and of the first spawn of each unit type (-1: none yet).
    std::vector<double> deathSeconds;
    std::vector<double> levelUpSeconds;
    std::vector<double> missionSeconds;
    std::array<double, 6> firstSpawnSeconds{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
    std::vector<RunSample> series;
    /// Game seconds between the samples: `RunSample::EverySeconds`, doubled each time a long run would
    /// keep more than 8192 of them.
    double seriesEverySeconds = RunSample::EverySeconds;
};

/// The game as the programs meet it. A program prepares the process once, then plays runs: it owns the
/// host and its frame loop, the game builds the scene and steps around each frame. Everything else of
/// the game stays behind this door.
class Game {
public:
    virtual ~Game() = default;

    /// Once per process, before any host runs: checks the save key, loads the configuration and hands the
    /// profile the system language. Throws `FormatError` naming a configuration asset that is missing or
    /// broken.
    virtual void Prepare() = 0;

    /// Makes the coarser levels of the game's crowded models on `renderer` now, not mid-run.
    virtual void PrepareDrawing(engine::Renderer& renderer) = 0;
    /// Whether a window has the debug console without being asked for it (a debug build).
    virtual bool ConsoleByDefault() const = 0;
    /// Adds the immediate-mode GUI and the debug console on its own scene object, expanded when `open`.
    virtual void AddDebugConsole(engine::Host& host, bool open) = 0;

    /// Builds the arena into `host`'s empty scene and starts a run on it. A run still going (one an error
    /// broke off) ends first.
    virtual void Start(engine::Host& host, const RunOptions& options) = 0;
    /// Before each frame of the host: the bot's input for the frame, the crowd topped up.
    virtual void BeforeFrame() = 0;
    /// After each frame of the host, which lasted `frameSeconds` of game time: the run's counts and the
    /// hash of each whole second.
    virtual void AfterFrame(double frameSeconds) = 0;
    /// Ends the run while its host still lives: the bot lets go of the input and the counting stops.
    virtual void End() = 0;

    /// Spawns plus pops so far: a frame that leaves it unchanged had neither. 0 without a run.
    virtual std::int64_t Changes() const = 0;
    /// What the run has done so far; all zero without a run.
    virtual RunState State() const = 0;

    /// The offers of the level-up choice waiting for the player; empty when none waits.
    virtual std::vector<SkillStep> Offers() const = 0;
    /// Takes offer `index` as its card does and resumes the run. Throws `InvalidOperationError` when no
    /// choice waits, `ArgumentOutOfRangeError` for an index past the offers.
    virtual void ChooseOffer(int index) = 0;
    /// Revives the fallen hero and resumes the run; `keepBestScore` is the lose panel's button, which also
    /// keeps a higher best score. Whether it did: the hero had fallen and the run's coins paid the price.
    virtual bool Revive(bool keepBestScore) = 0;
    /// Pauses the run and opens the pause panel, over the HUD alone; whether it did.
    virtual bool Pause() = 0;
};

/// The arena: the one scene of the game, its waves of balloons and the bot.
std::unique_ptr<Game> MakeArenaGame();

} // namespace game
