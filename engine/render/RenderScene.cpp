/*
 * Keeps a host's render components in one pointer list per type and runs the frame's particle and
 * trail simulation. A component's `sceneIndex` ties it to its list: it is either NotListed or the
 * component's own place there, and AddTo and RemoveFrom keep it so. The lists do not own what they
 * point to, so a component has to be removed before it is destroyed.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

constexpr std::size_t NotListed = static_cast<std::size_t>(-1);

} // namespace

// Each component keeps its index in the list, so adding and removing are O(1) (swap with the last).
template <typename T> void RenderScene::AddTo(std::vector<T*>& list, T& item) {
    // A component that is already listed stays where it is, so adding it twice does not simulate
    // it twice.
    if (item.sceneIndex != NotListed) {
        return;
    }
    item.sceneIndex = list.size();
    list.push_back(&item);
}

template <typename T> void RenderScene::RemoveFrom(std::vector<T*>& list, T& item) {
    const std::size_t index = item.sceneIndex;
    if (index == NotListed || index >= list.size() || list[index] != &item) {
        return;
    }
    // With A, B, C listed, removing A leaves C, B and gives C index 0. When the item is itself the
    // last, the next line writes its index back, so the NotListed mark has to come at the end.
    list[index] = list.back();
    list[index]->sceneIndex = index;
    list.pop_back();
    item.sceneIndex = NotListed;
}

RenderScene& RenderScene::Of(Host& host) {
    if (RenderScene* scene = host.GetSubsystem<RenderScene>()) {
        return *scene;
    }
    return host.AddSubsystem<RenderScene>();
}

void RenderScene::Add(Camera& camera) {
    AddTo(cameras, camera);
}
void RenderScene::Remove(Camera& camera) {
    RemoveFrom(cameras, camera);
}
void RenderScene::Add(MeshRenderer& renderer) {
    AddTo(meshRenderers, renderer);
}
void RenderScene::Remove(MeshRenderer& renderer) {
    RemoveFrom(meshRenderers, renderer);
}
void RenderScene::Add(Light& light) {
    AddTo(lights, light);
}
void RenderScene::Remove(Light& light) {
    RemoveFrom(lights, light);
}
void RenderScene::Add(ParticleSystem& system) {
    AddTo(particleSystems, system);
}
void RenderScene::Remove(ParticleSystem& system) {
    RemoveFrom(particleSystems, system);
}
void RenderScene::Add(TrailRenderer& trail) {
    AddTo(trailRenderers, trail);
}
void RenderScene::Remove(TrailRenderer& trail) {
    RemoveFrom(trailRenderers, trail);
}

void RenderScene::Update(float deltaTime) {
    for (ParticleSystem* system : particleSystems) {
        system->Simulate(deltaTime);
    }
}

void RenderScene::LateUpdate(float /*deltaTime*/) {
    const double now = Time::TimeSinceStart();
    for (TrailRenderer* trail : trailRenderers) {
        trail->Record(now);
    }
}

} // namespace engine
