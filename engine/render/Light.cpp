/*
 * Validates a light's settings and keeps it in the current host's RenderScene while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"

namespace engine {

// sceneIndex is not copied, so the clone starts with the default.
Light::Light(const Light& other)
    : Cloneable<Light>(other), color(other.color), intensity(other.intensity),
      ambientColor(other.ambientColor) {}

void Light::SetIntensity(float value) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(value >= 0.0f)) {
        throw ArgumentOutOfRangeError("A light's intensity cannot be negative.", "value");
    }
    intensity = value;
}

glm::vec3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    RenderScene::Of(Host::Current()).Add(*this);
}

void Light::OnDisable() {
    if (Host* host = Host::TryCurrent()) {
        RenderScene::Of(*host).Remove(*this);
    }
}

} // namespace engine
