#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class UiImage;
} // namespace engine

namespace game {

/// The hero's health on the HUD: a small bar that rides over the hero's head, where the player's eyes
/// already are. The fill is the health left (green, then gold, then red as it runs low); a pale trail
/// keeps the part a strike just took for a moment and then runs down to the fill; the bar flashes with
/// each strike. It reads the hero after every frame's updates through its source, and is hidden (through
/// the canvas group on its object) while there is no hero to read.
class HeroHealthBar : public engine::Cloneable<HeroHealthBar> {
public:
    /// What the bar shows: the health left and the full health, and where the hero stands.
    struct Reading {
        std::int64_t remaining = 0;
        std::int64_t full = 0;
        glm::vec3 position{0.0f};
    };
    /// The hero now; none hides the bar (no hero).
    using Source = std::function<std::optional<Reading>()>;

    /// Below these shares of full health the fill turns gold, then red.
    static constexpr float LowShare = 0.5f;
    static constexpr float CriticalShare = 0.25f;
    /// How long the trail holds after a strike before it runs down, and how fast it runs (shares of the
    /// bar a second).
    static constexpr float TrailHoldSeconds = 0.5f;
    static constexpr float TrailSpeed = 1.5f;
    /// How long a strike's flash lasts.
    static constexpr float FlashSeconds = 0.2f;

    engine::Ref<engine::UiImage> _Fill;
    engine::Ref<engine::UiImage> _Trail;
    /// Laid over the bar, shown while it flashes.
    engine::Ref<engine::UiImage> _Flash;
    /// The arena camera; the window manager's default-layer camera when none.
    engine::Ref<engine::Camera> _Camera;
    /// How far above the hero's feet the bar stands, in world units.
    float _HeightOffset = 1.5f;
    glm::vec4 _HealthyColor{1.0f};
    glm::vec4 _LowColor{1.0f};
    glm::vec4 _CriticalColor{1.0f};
    /// The flash at its strongest; it fades out over `FlashSeconds`.
    glm::vec4 _FlashColor{1.0f};

    /// Where the bar reads the hero from.
    void SetSource(Source value) { source = std::move(value); }

    /// The share of full health the fill shows, and the share the trail still shows.
    float Shown() const { return shown; }
    float TrailShown() const { return trail; }
    /// Whether a strike's flash is showing.
    bool IsFlashing() const { return flashLeft > 0.0f; }

    void LateUpdate() override;
    auto Refs() { return std::tie(_Fill, _Trail, _Flash, _Camera); }

private:
    void Show(const Reading& reading);
    void Place(const glm::vec3& world);
    engine::Camera* ArenaCamera() const;

    Source source;
    float shown = 1.0f;
    float trail = 1.0f;
    float holdLeft = 0.0f;
    float flashLeft = 0.0f;
};

} // namespace game
