#pragma once

#include "kit/BigNumber.h"
#include "views/Collect2DAnim.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

namespace engine {
class Text;
class UiImage;
} // namespace engine

namespace game {

/// The number kind a receiver counts in.
enum class CurrencyReceiverUnitType : std::int32_t { BigNumber = 0, Int = 1, Float = 2 };

/// A currency counter at the end point of a 2D collect: it adds each arriving share to its number and
/// punches its icon.
class CurrencyItemReceiver : public engine::Cloneable<CurrencyItemReceiver> {
public:
    /// The counter.
    engine::Ref<engine::Text> _Text;
    /// The currency icon.
    engine::Ref<engine::UiImage> _Icon;
    CurrencyReceiverUnitType _CurrencyType = CurrencyReceiverUnitType::BigNumber;
    bool _PunchLogo = false;
    glm::vec3 _PunchLogoScale{1.1f, 1.1f, 1.0f};

    /// Raised after `Receive` has counted a share.
    engine::Event<const Collect2DPayload&> onReceived;

    /// Shows `bn` and counts on from it (`BigNumber` mode).
    void SetNumber(const BigNumber& bn);
    /// Shows `n` and counts on from it (`Int` and `Float` modes).
    void SetNumber(float n);
    /// Adds `quantity` times the share (`bn` in `BigNumber` mode, else `f`), shows the sum, grows the
    /// counter and punches the icon. `isBn` is not used.
    virtual void OnItemAdded(int quantity, bool isBn, float f, const BigNumber& bn);
    /// `OnItemAdded(1, ...)` with one icon's share of a 2D collect; a `BigNumber` share counts in
    /// `BigNumber` mode only.
    void Receive(const Collect2DPayload& payload);
    /// Makes this receiver the only listener of `anim`'s arrivals.
    void Listen(Collect2DAnim& anim);
    void PunchLogo() { TryPunchLogo(); }
    /// Punches the icon unless it is off, missing or already punching.
    void TryPunchLogo();
    /// Whether the icon's punch is playing.
    bool IsPunching() const { return tween && tween->IsActive(); }

    /// The counted amount in `BigNumber` mode.
    const BigNumber& Number() const { return number; }
    /// The counted amount in the other modes.
    float FloatNumber() const { return floatNumber; }

    /// A clone carries the settings only: no count, no listeners.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_Text, _Icon); }

private:
    void ShowFloat();

    BigNumber number;
    float floatNumber = 0.0f;
    std::optional<engine::Tween> tween;
};

} // namespace game
