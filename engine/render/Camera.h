#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"

#include <cstddef>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// The sky: a camera's background until it is given another, and what the renderer fills the picture
/// with where no camera clears it first (display colour, not linear).
inline constexpr glm::vec4 SkyColor{0.53f, 0.75f, 0.92f, 1.0f};

/// What a camera clears before it draws.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

/// A perspective camera looking along its transform's forward (+z), up along its up (+y), with +x to the
/// right of the picture. The aspect follows the screen (or its target texture). Cameras draw in order of
/// `Depth`, each the layers of its culling mask, into the screen or a render texture; a camera that
/// clears only depth draws over the ones before it (a UI layer over the arena).
class Camera : public Cloneable<Camera> {
public:
    Camera() = default;
    Camera(const Camera& other);

    /// Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    /// Takes a field of view in (0, 180) degrees.
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return nearClipPlane; }
    float FarClipPlane() const { return farClipPlane; }
    /// Takes near and far distances with 0 < near < far.
    void SetClipPlanes(float nearDistance, float farDistance);
    /// Width over height of the screen, or of the target texture.
    float Aspect() const;

    /// Drawing order: lower first.
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    CameraClearFlags ClearFlags() const { return clearFlags; }
    void SetClearFlags(CameraClearFlags value) { clearFlags = value; }
    /// The colour a `SolidColor` camera clears to (display colour, not linear).
    const glm::vec4& BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(const glm::vec4& value) { backgroundColor = value; }
    /// Bit n set: objects on layer n are drawn. Every layer by default.
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t mask) { cullingMask = mask; }
    /// The texture this camera renders into, or null for the screen.
    RenderTexture* TargetTexture() const { return targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* texture) { targetTexture = texture; }

    /// World to camera space, in GL's convention (the camera looks down -z, +x to the right).
    glm::mat4 ViewMatrix() const;
    /// Camera space to clip space for a picture `aspect` wide per unit high.
    glm::mat4 ProjectionMatrix(float aspect) const;

    /// The ray from the near plane through a viewport point ((0, 0) bottom left, (1, 1) top right);
    /// its z is ignored.
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    glm::vec4 backgroundColor = SkyColor;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    Ref<RenderTexture> targetTexture;
    std::size_t sceneIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
