#pragma once

#include "run/Game.h"

#include <memory>

namespace arena {
class AutoplayBot;
class RunStats;
} // namespace arena

namespace game {

/// The game behind the door: the arena scene, the flow its views drive, the bot and the run's counts.
class ArenaGame : public Game {
public:
    ArenaGame();
    ~ArenaGame() override;
    ArenaGame(const ArenaGame&) = delete;
    ArenaGame& operator=(const ArenaGame&) = delete;

    // The door's operations, as `Game` describes them.
    void Prepare() override;
    void PrepareDrawing(engine::Renderer& renderer) override;
    bool ConsoleByDefault() const override;
    void AddDebugConsole(engine::Host& host, bool open) override;
    void Start(engine::Host& host, const RunOptions& options) override;
    void BeforeFrame() override;
    void AfterFrame(double frameSeconds) override;
    void End() override;
    std::int64_t Changes() const override;
    RunState State() const override;
    std::vector<SkillStep> Offers() const override;
    void ChooseOffer(int index) override;
    bool Revive(bool keepBestScore) override;
    bool Pause() override;

private:
    engine::Host* host = nullptr;
    int crowd = 0;
    std::unique_ptr<arena::RunStats> stats;
    // After the counts, so the bot lets go of the input first.
    std::unique_ptr<arena::AutoplayBot> bot;
};

} // namespace game
