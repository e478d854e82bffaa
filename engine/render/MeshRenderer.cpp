/*
 * Keeps a renderer listed in the current host's RenderScene while enabled, and times a colour
 * flash that is computed from the clock on request, with no update per frame.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace engine {

// The flash colour is copied, but not its start or length.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other), model(other.model), material(other.material), tint(other.tint),
      flashColor(other.flashColor), castShadows(other.castShadows), receiveShadows(other.receiveShadows),
      visible(other.visible) {}

void MeshRenderer::Flash(float seconds, const glm::vec4& color) {
    flashStart = Time::TimeSinceStart();
    flashSeconds = std::max(seconds, 0.0f);
    flashColor = color;
}

float MeshRenderer::FlashAmount() const {
    if (flashSeconds <= 0.0f) {
        return 0.0f;
    }
    const double elapsed = Time::TimeSinceStart() - flashStart;
    if (elapsed < 0.0 || elapsed >= flashSeconds) {
        return 0.0f;
    }
    // Fades linearly from 1 to 0: 0.5 seconds into a 2 second flash gives 0.75.
    return 1.0f - static_cast<float>(elapsed / flashSeconds);
}

void MeshRenderer::OnEnable() {
    RenderScene::Of(Host::Current()).Add(*this);
}

void MeshRenderer::OnDisable() {
    if (Host* host = Host::TryCurrent()) {
        RenderScene::Of(*host).Remove(*this);
    }
}

} // namespace engine
