#pragma once

#include "progression/SkillDataManager.h"
#include "views/UIWindow.h"

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Sprite;
}

namespace game {

/// One offer card: the skill's name, level, description, picture and a category tag or foot note.
class SkillItem : public engine::Cloneable<SkillItem> {
public:
    std::int32_t _Category = 0;
    engine::Ref<engine::Transform> _Sub;
    engine::Ref<engine::Text> _Name;
    engine::Ref<engine::Text> _LvTxt;
    engine::Ref<engine::Text> _Desc;
    engine::Ref<engine::Text> _FootNote;
    engine::Ref<engine::UiImage> _Sprite;
    engine::Ref<engine::UiImage> _FootTag;
    std::vector<std::shared_ptr<engine::Sprite>> _FootTagSprites;

    void SetName(const std::string& value);
    void SetLv(const std::string& value);
    void SetDesc(const std::string& value);
    void SetPreview(std::shared_ptr<engine::Sprite> value);
    void SetCategory(std::int32_t value);
    void SetFootNote(const std::string& value);
    engine::Button* Button() const;

    /// Shows the tag for categories 1 and 2 and the foot note for category 3.
    void UpdateCategory();
    /// Pops the card's body in from zero after `delay`.
    engine::Tween ChainPopAnim(float delay);

    auto Refs() { return std::tie(_Sub, _Name, _LvTxt, _Desc, _FootNote, _Sprite, _FootTag); }
};

/// A card of the level-up view was pressed: the run's flow raises that skill, clears the level progress,
/// closes the view and resumes the game.
struct OfferChosen {
    std::int32_t SkillId = 0;
    std::int32_t SkillDimen = 0;
};

/// The choice of one skill upgrade out of three offers. Opening it draws fresh offers; a card's click
/// asks the run's flow for that skill.
class LevelUpView : public engine::Cloneable<LevelUpView, UIWindow> {
public:
    static constexpr int CardCount = 3;

    engine::Ref<engine::Text> _Header;
    engine::Ref<engine::Text> _PlayerLv;
    engine::Ref<engine::UiImage> _Crown;
    std::vector<engine::Ref<SkillItem>> _SkillItems;

    void OnWindowOpen() override;
    void UpdateUI();
    void PlayEnterAnim();
    std::function<void()> OnSkillItemClick(int i);

    const std::vector<SkillOffer>& Offers() const { return randomSkills; }
    /// Choices made by pressing a card's button.
    int ButtonChoices() const { return buttonChoices; }
    /// `UPGRADE` sounds played by entrances, for tests.
    int EntranceSounds() const { return entranceSounds; }

    void Awake() override;
    auto Refs() { return std::tie(_Header, _PlayerLv, _Crown, _SkillItems); }

    static void Build(engine::SceneObject& root);

private:
    std::vector<SkillOffer> randomSkills;
    std::optional<engine::Sequence> sequence;
    int entranceSounds = 0;
    int buttonChoices = 0;
};

} // namespace game
