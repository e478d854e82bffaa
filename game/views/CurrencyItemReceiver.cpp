/*
 * Keeps a running currency count and shows it as text. An arrival comes in through the callback
 * set by `Listen`, `Receive` turns its payload into arguments for `OnItemAdded`, and that adds to
 * `number` or `floatNumber` as `_CurrencyType` says, then punches the icon. Listeners of
 * `onReceived` are called last.
 */
#include "views/CurrencyItemReceiver.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace game {

namespace {

// How much the counter grows on an arrival, and how fast.
constexpr float TextGrowScale = 1.1f;
constexpr float TextGrowTime = 0.1f;
constexpr float PunchTime = 0.1f;

} // namespace

void CurrencyItemReceiver::SetNumber(const BigNumber& bn) {
    number = bn;
    if (engine::Text* text = _Text.Get()) {
        text->SetText(number.ToString());
    }
}

void CurrencyItemReceiver::SetNumber(float n) {
    floatNumber = n;
    if (engine::Text* text = _Text.Get()) {
        text->SetText(_CurrencyType == CurrencyReceiverUnitType::Int ? engine::Format("{0:N0}", floatNumber)
                                                                     : engine::Format("{0}", floatNumber));
    }
}

void CurrencyItemReceiver::OnItemAdded(int quantity, bool /*isBn*/, float f, const BigNumber& bn) {
    engine::Text* text = _Text.Get();
    if (text == nullptr) {
        TryPunchLogo();
        return;
    }
    if (_CurrencyType == CurrencyReceiverUnitType::BigNumber) {
        number = number + bn * static_cast<double>(quantity);
        text->SetText(number.ToString());
    } else {
        // With a count of 10, a quantity of 2 and a share of 2.5 give 15.
        floatNumber += static_cast<float>(quantity) * f;
        text->SetText(engine::Format("{0:N0}", floatNumber));
    }
    engine::Tweens::Scale(text->GetTransform(), TextGrowScale, TextGrowTime);
    TryPunchLogo();
}

void CurrencyItemReceiver::Receive(const Collect2DPayload& payload) {
    if (const auto* big = std::get_if<BigNumber>(&payload)) {
        // A big share counts in `BigNumber` mode only; it has no float form.
        OnItemAdded(1, true, 0.0f, *big);
    } else if (const auto* whole = std::get_if<std::int32_t>(&payload)) {
        // The share goes over in both forms because `OnItemAdded` picks one by mode: a whole 5
        // arrives as 5.0 and as a `BigNumber` made from 5.
        OnItemAdded(1, false, static_cast<float>(*whole), BigNumber(static_cast<double>(*whole), 0));
    } else if (const auto* part = std::get_if<float>(&payload)) {
        OnItemAdded(1, false, *part, BigNumber(static_cast<double>(*part), 0));
    }
    onReceived.Invoke(payload);
}

void CurrencyItemReceiver::Listen(Collect2DAnim& anim) {
    // The callback holds a reference that can come up empty rather than a bare `this`, since the
    // animation may outlive the receiver.
    engine::Ref<CurrencyItemReceiver> self(*this);
    anim.OnItemAdded([self](const Collect2DPayload& payload) {
        if (CurrencyItemReceiver* receiver = self.Get()) {
            receiver->Receive(payload);
        }
    });
}

void CurrencyItemReceiver::TryPunchLogo() {
    engine::UiImage* icon = _Icon.Get();
    // A request during a running punch is dropped, not queued, so a burst of arrivals within
    // `PunchTime` gives a single punch.
    if (!_PunchLogo || icon == nullptr || (tween && tween->IsActive())) {
        return;
    }
    engine::Ref<CurrencyItemReceiver> self(*this);
    tween = engine::Tweens::PunchScale(icon->GetTransform(), _PunchLogoScale, PunchTime, 1, 1.0f)
                .OnComplete([self] {
                    if (CurrencyItemReceiver* receiver = self.Get()) {
                        receiver->tween.reset();
                    }
                });
}

std::unique_ptr<engine::Component> CurrencyItemReceiver::Clone() const {
    auto clone = std::make_unique<CurrencyItemReceiver>(*this);
    // A tween handle copied from the source could make `TryPunchLogo` refuse punches on the clone
    // while the source's icon is moving.
    clone->tween.reset();
    clone->onReceived.Clear();
    return clone;
}

} // namespace game
