#pragma once

#include "engine/core/Subsystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Host;
class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;

/// The enabled render components of a host's scene, kept as lists the renderer walks without searching
/// the scene. It also runs the simulation every run needs, with or without a window: particles move
/// after the Updates, trails record after the LateUpdates. Added to a host on first use.
class RenderScene : public Subsystem {
public:
    /// The host's render scene (added on first use).
    static RenderScene& Of(Host& host);

    /// Enabled cameras, in no particular order.
    const std::vector<Camera*>& Cameras() const { return cameras; }
    const std::vector<MeshRenderer*>& MeshRenderers() const { return meshRenderers; }
    const std::vector<Light*>& Lights() const { return lights; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return trailRenderers; }

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);

    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;

private:
    template <typename T> static void AddTo(std::vector<T*>& list, T& item);
    template <typename T> static void RemoveFrom(std::vector<T*>& list, T& item);

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TrailRenderer*> trailRenderers;
};

} // namespace engine
