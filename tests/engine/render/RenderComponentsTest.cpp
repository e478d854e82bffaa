/*
 * Drives the particle, trail, mesh and light components through a host and checks their state over
 * time, without drawing anything. Time passes when the host is stepped, or when Simulate is called
 * directly, so the tests count frames to land before or after a lifetime ends. RenderScene is read
 * as a live list: it follows components as objects are cloned, deactivated and destroyed.
 */
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An integer, so fractions of a second round down to whole frames: a quarter is 11 frames and a
// half is 22.
constexpr int FramesPerSecond = 45;

TEST(ParticleSystem, BurstLivesItsLifetimeThenStopsPlaying) {
    Host host;
    SceneObject& object = host.GetScene().CreateObject("Pop");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetBurstCount(12);
    particles.SetDuration(0.1f);
    particles.SetStartLifetime(0.5f);
    particles.Play();
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), 12);

    // 11 frames are about 0.24 s, past the duration of 0.1 but within the lifetime of 0.5. The 22
    // frames that follow bring it to about 0.73 s, when the whole burst has expired.
    host.Step(FramesPerSecond / 4);
    EXPECT_TRUE(particles.IsPlaying()) << "particles still alive";
    EXPECT_EQ(particles.ParticleCount(), 12);
    host.Step(FramesPerSecond / 2);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST(ParticleSystem, EmitsOverTimeOnlyWhileEmissionIsOn) {
    Host host;
    SceneObject& object = host.GetScene().CreateObject("Dust");
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetLoop(true);
    particles.SetRateOverTime(45.0f);
    // Longer than the two seconds stepped here, so no particle expires and the count shows
    // emission alone.
    particles.SetStartLifetime(10.0f);
    particles.Play();
    host.Step(FramesPerSecond);
    // One second at 45 per second; the margin of 1 allows for rounding where a frame's share adds
    // up.
    EXPECT_NEAR(particles.ParticleCount(), 45, 1);

    particles.SetEmissionEnabled(false);
    EXPECT_FALSE(particles.IsEmitting());
    host.Step(FramesPerSecond);
    EXPECT_NEAR(particles.ParticleCount(), 45, 1);
    EXPECT_TRUE(particles.IsPlaying());

    // Stop ends playing but leaves the existing particles alive; Clear is what removes them.
    particles.Stop();
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsAlive());
    particles.Clear();
    EXPECT_FALSE(particles.IsAlive());
}

TEST(ParticleSystem, MovesAlongItsSpreadAndRespectsTheLimit) {
    Host host;
    SceneObject& object = host.GetScene().CreateObject("Jet");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.SetSpreadAngle(0.0f);
    particles.SetStartSpeed(4.0f);
    particles.SetMaxParticles(5);
    // Asks for 20 but the limit is 5, so the surplus is dropped. Emitting this way needs no Play.
    particles.Emit(20);
    ASSERT_EQ(particles.ParticleCount(), 5);
    // With no spread, the particles go straight up from the object: y = 2 + 4 * 0.5 = 4, with x
    // and z unchanged.
    particles.Simulate(0.5f);
    for (const Particle& particle : particles.Particles()) {
        EXPECT_NEAR(particle.position.x, 1.0f, 1e-4f);
        EXPECT_NEAR(particle.position.y, 4.0f, 1e-4f);
        EXPECT_NEAR(particle.position.z, 3.0f, 1e-4f);
    }
    EXPECT_FLOAT_EQ(particles.ColorOf(particles.Particles()[0]).a, 0.5f);
}

TEST(TrailRenderer, RecordsItsPathAndForgetsOldPoints) {
    Host host;
    SceneObject& object = host.GetScene().CreateObject("Dagger");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.SetTime(0.2f);
    trail.SetMinVertexDistance(0.05f);
    for (int frame = 0; frame < 10; ++frame) {
        // Each frame moves 0.1, more than the minimum distance of 0.05, so the spacing rule holds
        // back no point.
        object.GetTransform().SetPosition({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        host.Step();
    }
    // 0.2 s at 45 frames per second keeps about nine points.
    EXPECT_GE(trail.Points().size(), 8u);
    EXPECT_LE(trail.Points().size(), 10u);
    EXPECT_FLOAT_EQ(trail.Points().back().position.x, 0.9f);

    trail.SetEmitting(false);
    // 22 frames are about 0.49 s, longer than the 0.2 s a point lasts, so the trail empties
    // although the object stands still.
    host.Step(FramesPerSecond / 2);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    host.Step();
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
}

TEST(RenderScene, ListsEnabledComponentsAndClonesKeepTheirSettings) {
    Host host;
    Scene& scene = host.GetScene();
    SceneObject& original = scene.CreateObject("Balloon");
    auto& renderer = original.AddComponent<MeshRenderer>();
    renderer.SetModel("Models/Balloon.glb");
    renderer.SetMaterial("Balloon");
    renderer.SetTint({1.0f, 0.5f, 0.5f, 1.0f});
    renderer.SetCastShadows(false);
    original.AddComponent<Light>().SetIntensity(2.0f);

    SceneObject& clone = scene.Instantiate(original);
    const RenderScene& renderScene = RenderScene::Of(host);
    // The clone is listed next to the original without a step in between.
    ASSERT_EQ(renderScene.MeshRenderers().size(), 2u);
    EXPECT_EQ(renderScene.Lights().size(), 2u);
    const auto* cloned = clone.GetComponent<MeshRenderer>();
    EXPECT_EQ(cloned->Model(), "Models/Balloon.glb");
    EXPECT_EQ(cloned->Material(), "Balloon");
    EXPECT_EQ(cloned->Tint(), renderer.Tint());
    EXPECT_FALSE(cloned->CastShadows());
    EXPECT_FLOAT_EQ(clone.GetComponent<Light>()->Intensity(), 2.0f);

    // Deactivating takes effect in the list at once, whereas the destroyed clone is checked only
    // after a step. The pointer to the clone's renderer must not be used after that step.
    original.SetActive(false);
    EXPECT_EQ(renderScene.MeshRenderers().size(), 1u);
    EXPECT_EQ(renderScene.MeshRenderers()[0], cloned);
    scene.Destroy(clone);
    host.Step();
    EXPECT_TRUE(renderScene.MeshRenderers().empty());
}

TEST(MeshRenderer, HitFlashFadesOverGameTime) {
    Host host;
    auto& renderer = host.GetScene().CreateObject("Hero").AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.FlashAmount(), 0.0f);
    renderer.Flash(0.2f, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(renderer.FlashAmount(), 1.0f);
    // 4 frames are about 0.09 s of the 0.2 s flash, so it is part way through. The 9 further
    // frames bring it to about 0.29 s, and the amount must then be exactly 0.
    host.Step(FramesPerSecond / 10);
    EXPECT_GT(renderer.FlashAmount(), 0.0f);
    EXPECT_LT(renderer.FlashAmount(), 1.0f);
    host.Step(FramesPerSecond / 5);
    EXPECT_EQ(renderer.FlashAmount(), 0.0f);
}

} // namespace
} // namespace engine
