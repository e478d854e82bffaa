#pragma once

#include "kit/UniqueQueue.h"
#include "views/IToast.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace game {

/// Localization keys of the toast texts.
struct ToastID {
    static inline const std::string NO_GOLDS = "TOAST_0";
    static inline const std::string NO_COINS = "TOAST_1";
    static inline const std::string NO_GEMS = "TOAST_2";
    static inline const std::string NO_KEYS = "TOAST_3";
    static inline const std::string INVALID_OPERATION = "TOAST_5";
    static inline const std::string CONTENT_COPIED = "TOAST_9";
    static inline const std::string NETWORK_ERROR = "TOAST_10";
    static inline const std::string ALREADY_CHECKIN = "TOAST_11";
    static inline const std::string ALREADY_CLAIMED = "TOAST_12";
    static inline const std::string HINT_UPGRADE_ADVENTURE = "TOAST_13";
    static inline const std::string NO_SCRAPS = "TOAST_14";
    static inline const std::string NO_OPEN_SPACE = "TOAST_15";
};

/// Short messages shown one at a time in a panel that fades in, stays and fades out. The newest
/// waiting message goes first; a message equal to one already waiting is not queued twice.
class Toast : public engine::Cloneable<Toast>, public IToast {
public:
    /// Seconds of the fade in, the stay and the fade out.
    static constexpr float FadeInTime = 0.5f;
    static constexpr float StayTime = 2.0f;
    static constexpr float FadeOutTime = 0.5f;

    /// The message text.
    engine::Ref<engine::Text> _Content;

    void ShowToast(const std::string& content) override;
    void SetOnClear(std::function<void()> f) override;
    /// Whether a message is on screen.
    bool IsPlaying() const { return isPlaying; }
    /// Messages waiting, in the order they will show.
    std::vector<std::string> Waiting() const { return msgPipeline.ToList(); }

    /// Fades the panel in, keeps it, then `PlayOutAnim`.
    void PlayInAnim();
    /// Fades the panel out; then the next message, or the clear callback when none waits.
    void PlayOutAnim();

    /// Starts the newest waiting message when none is on screen.
    void LateUpdate() override;
    /// A clone carries the settings only: no messages, no callback.
    std::unique_ptr<engine::Component> Clone() const override;
    auto Refs() { return std::tie(_Content); }

private:
    engine::CanvasGroup& Group();

    UniqueQueue<std::string> msgPipeline{false};
    bool isPlaying = false;
    std::function<void()> onClear;
};

} // namespace game
