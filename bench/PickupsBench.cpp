#include "HostFrames.h"
#include "app/common/AllocationCounter.h"

#include "pickups/Coin.h"
#include "pickups/Collect3DAnim.h"
#include "pickups/OCPickables.h"
#include "progression/MissionDataManager.h"
#include "progression/SkillDataManager.h"

#include "engine/core/Host.h"
#include "engine/core/StaticResets.h"
#include "engine/physics/BoxCollider.h"

#include <benchmark/benchmark.h>

namespace {

// Coins on a headless host and the hero's collect animation (pick-up mode) at the origin.
struct CoinField {
    explicit CoinField(int count) {
        engine::Scene& scene = host.GetScene();
        engine::SceneObject& coin = scene.CreateObject("Coin", &scene.TemplateRoot());
        coin.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.3f));
        game::Coin& template_ = coin.AddComponent<game::Coin>();
        template_._PickableId = game::Coin::Id;
        template_._Lifetime = 1e9f; // they stay for the whole benchmark
        engine::SceneObject& pickables = scene.CreateObject("OCPickables");
        auto& pool = pickables.AddComponent<game::OPCoin>();
        pool._Template = coin;
        pickables.AddComponent<game::OCPickables>()._OPCoin = pool;
        hero = &scene.CreateObject("Hero").AddComponent<game::Collect3DAnim>();
        hero->_EjectionMode = game::Collect3DEjectionMode::PickUp;
        hero->_ParticlePool = pickables;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& c = *game::OCPickables::Instance().GetParticle(game::Coin::Id);
            c.GetTransform().SetPosition(
                {static_cast<float>(i % 40) - 20.0f, 0.0f, static_cast<float>(i / 40) + 1.0f});
            coins.push_back(c.GetComponent<game::Coin>());
        }
    }
    ~CoinField() { engine::StaticResets::ResetAll(); }

    engine::Host host;
    game::Collect3DAnim* hero = nullptr;
    std::vector<game::Coin*> coins;
};

// A frame with this many coins lying on the ground, counting their lifetimes.
void BM_PickupsFrameLyingCoins(benchmark::State& state) {
    CoinField field(static_cast<int>(state.range(0)));
    field.host.Step(10);
    bench::RunHostFrames(state, field.host);
}
BENCHMARK(BM_PickupsFrameLyingCoins)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A frame with this many coins in flight to a hero who never lets them arrive (attraction speed 0).
void BM_PickupsFrameFlyingCoins(benchmark::State& state) {
    CoinField field(static_cast<int>(state.range(0)));
    field.hero->_AttractionSpeed = 0.0f;
    for (game::Coin* coin : field.coins) {
        coin->PickMe(*field.hero);
    }
    field.host.Step(60); // past the ejection: every flight is in its attraction phase
    bench::RunHostFrames(state, field.host);
    state.counters["flying"] = static_cast<double>(field.hero->ParticlesData().size());
}
BENCHMARK(BM_PickupsFrameFlyingCoins)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Scoring one popped balloon (no level-up: the level bar is far away).
void BM_ScoreOnePop(benchmark::State& state) {
    game::SkillDataManager::Instance().SetBonusCount(1 << 30);
    game::MissionDataManager& missions = game::MissionDataManager::Instance();
    missions.AddScoresByUnitAndLvUp(0); // tables loaded
    bench::AllocationScope allocations;
    std::int64_t pops = 0;
    for (auto _ : state) {
        missions.AddScoresByUnitAndLvUp(0);
        ++pops;
    }
    state.counters["allocs/pop"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(pops));
    engine::StaticResets::ResetAll();
}
BENCHMARK(BM_ScoreOnePop)->Unit(benchmark::kMicrosecond);

} // namespace
