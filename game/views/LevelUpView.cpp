/*
 * Draws skill offers, shows them on cards and publishes the one that is pressed. Build makes the
 * cards, Awake binds their buttons once, and each opening runs UpdateUI and then PlayEnterAnim.
 * The parts are tied together by index: card i shows entry i of randomSkills, and its click
 * handler reads that same entry. The view does not apply the choice itself; it sends OfferChosen
 * over the message bus.
 */
#include "views/LevelUpView.h"

#include "data/AutoCsvReaderManager.h"
#include "kit/MessageBus.h"
#include "kit/ResourcePool.h"
#include "sound/SoundManager.h"
#include "views/UIManager.h"
#include "views/ViewKit.h"
#include "views/ViewLayout.h"
#include "views/WindowID.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <string>

namespace game {

// Like the other setters, this does nothing when its reference is unset, so a card may leave out
// any of its parts.
void SkillItem::SetName(const std::string& value) {
    if (_Name) {
        _Name->SetText(value);
    }
}

void SkillItem::SetLv(const std::string& value) {
    if (_LvTxt) {
        _LvTxt->SetText(value);
    }
}

void SkillItem::SetDesc(const std::string& value) {
    if (_Desc) {
        _Desc->SetText(value);
    }
}

void SkillItem::SetPreview(std::shared_ptr<engine::Sprite> value) {
    if (_Sprite) {
        _Sprite->SetSprite(std::move(value));
    }
}

// Refreshes the tag and foot note at once, so callers need no separate UpdateCategory call.
void SkillItem::SetCategory(std::int32_t value) {
    _Category = value;
    UpdateCategory();
}

// Cards made by Build have no foot note label, so for them this has no effect.
void SkillItem::SetFootNote(const std::string& value) {
    if (_FootNote) {
        _FootNote->SetText(value);
    }
}

engine::Button* SkillItem::Button() const {
    return GetSceneObject().GetComponent<engine::Button>();
}

void SkillItem::UpdateCategory() {
    const bool tagged = _Category == 1 || _Category == 2;
    if (_FootTag) {
        _FootTag->GetSceneObject().SetActive(tagged);
        // Categories 1 and 2 pick sprites 0 and 1. Category 0 would wrap round to a huge index
        // here, which is why tagged is tested before the index is used. If the sprite list is too
        // short, the tag shows with the sprite it already had.
        const auto index = static_cast<std::size_t>(_Category - 1);
        if (tagged && index < _FootTagSprites.size()) {
            _FootTag->SetSprite(_FootTagSprites[index]);
        }
    }
    if (_FootNote) {
        _FootNote->GetSceneObject().SetActive(_Category == 3);
    }
}

// Scales the body in _Sub, or the whole card when _Sub is unset. The caller gets the tween back so
// that it can join it to a sequence.
engine::Tween SkillItem::ChainPopAnim(float delay) {
    engine::Transform& sub = _Sub ? *_Sub : GetTransform();
    // Set at once rather than when the tween starts; otherwise the card would stand at full size
    // during its delay and then vanish before popping in.
    sub.SetLocalScale(glm::vec3(0.0f));
    return engine::Tweens::Scale(sub, 1.0f, 0.5f).SetEase(engine::Ease::OutElastic, 1.1f).SetDelay(delay);
}

// Binds by card index, not by offer. The handler looks up the offer when pressed, so one binding
// stays right however often the offers are redrawn.
void LevelUpView::Awake() {
    for (std::size_t i = 0; i < _SkillItems.size(); ++i) {
        if (SkillItem* item = _SkillItems[i].Get()) {
            if (engine::Button* button = item->Button()) {
                UIManager::Instance().BindBtnEvent(*button,
                                                   [this, choose = OnSkillItemClick(static_cast<int>(i))] {
                                                       // Counted before the handler checks its index, so a
                                                       // press that finds no offer still counts.
                                                       ++buttonChoices;
                                                       choose();
                                                   });
            }
        }
    }
}

void LevelUpView::OnWindowOpen() {
    UpdateUI();
    PlayEnterAnim();
}

// Each call draws new offers and replaces the old ones, so calling it while the view is open
// changes what the cards stand for.
void LevelUpView::UpdateUI() {
    SkillDataManager& skills = SkillDataManager::Instance();
    randomSkills = skills.RandomGetSkillBonus();
    // With no bonus yet, the header asks for a starting skill and the level and crown are hidden.
    // With a count of 4, the header reads as a level-up and the level label is filled with 4.
    const bool started = skills.BonusCount() > 0;
    if (_Header) {
        _Header->SetText(started ? ViewKit::Localized("UI_LEVEL_UP", "LEVEL UP!")
                                 : ViewKit::Localized("UI_CHOOSE_STARTING_SKILL", "CHOOSE STARTING SKILL"));
    }
    if (_PlayerLv) {
        _PlayerLv->SetText(engine::Format(ViewKit::Localized("UI_LVL", "LVL {0}"), skills.BonusCount()));
        _PlayerLv->GetSceneObject().SetActive(started);
    }
    if (_Crown) {
        _Crown->GetSceneObject().SetActive(started);
    }
    AutoCsvReaderManager& tables = AutoCsvReaderManager::Instance();
    for (std::size_t i = 0; i < _SkillItems.size(); ++i) {
        SkillItem* item = _SkillItems[i].Get();
        if (item == nullptr) {
            continue;
        }
        // A card without an offer of its own index would show an old offer and ignore its click.
        const bool offered = i < randomSkills.size();
        item->GetSceneObject().SetActive(offered);
        if (!offered) {
            continue;
        }
        const auto [id, dim] = randomSkills[i];
        // An offer with id 1001 and dimension 2 gives the key 1001_2, which finds the effect row
        // and also the text SKILL_DESC_1001_2. The skill row and the name text go by the id alone.
        // Both tables need a row for the offer, as at() does not add one.
        const std::string key = engine::Format("{0}_{1}", id, dim);
        const SkillsCSVAutoModel& skill = tables.SkillsCSVAutoModelDic().at(id);
        const SkillEffectsCSVAutoModel& effect = tables.SkillEffectsCSVAutoModelDic().at(key);
        const std::string delta = skills.GetDeltaValue(id, dim);
        item->SetName(ViewKit::Localized("SKILL_NAME_" + std::to_string(id), skill.name));
        // The delta fills the {0} placeholder of the description, in the translated text or in the
        // table's own.
        item->SetDesc(engine::Format(ViewKit::Localized("SKILL_DESC_" + key, effect.desc), delta));
        item->SetPreview(ResourcePool::Instance().GetSpriteItem(effect.sprite));
        item->SetLv(engine::Format(ViewKit::Localized("UI_LVL", "LVL {0}"), skills.GetDimenLv(id, dim)));
        item->SetCategory(effect.category);
        // Category 3 is the one for which UpdateCategory shows the foot note, so text left from an
        // earlier offer stays hidden in the others.
        if (effect.category == 3) {
            item->SetFootNote(delta);
        }
    }
}

void LevelUpView::PlayEnterAnim() {
    // A held sequence means the entrance is still playing. Opening again then neither repeats the
    // sound nor starts a second jump, which would take the crown's position in mid-air as its
    // landing point.
    if (sequence) {
        return;
    }
    SoundManager::Instance().PlayEffect(Effects::UPGRADE);
    ++entranceSounds;
    engine::Sequence s = engine::Tweens::NewSequence();
    if (_Crown) {
        engine::Transform& crown = _Crown->GetTransform();
        // The jump's target is the crown's current position, so it hops in place and ends where it
        // began.
        s.Append(engine::Tweens::LocalJump(crown, crown.LocalPosition(), 30.0f, 3, 1.0f, false));
    }
    for (std::size_t i = 0; i < _SkillItems.size(); ++i) {
        if (SkillItem* item = _SkillItems[i].Get()) {
            // Joined, so the cards pop in alongside the crown. Three cards get delays of 0, 0.15
            // and 0.3 s; the delay follows the card's index even when an earlier slot is empty.
            s.Join(item->ChainPopAnim(static_cast<float>(i) * 0.15f));
        }
    }
    // Clearing the member on completion is what lets the next opening play the entrance again.
    s.OnComplete([this] { sequence.reset(); });
    sequence = s;
}

// The returned function captures this view, so it must not be called after the view is destroyed.
// It checks the index at the time of the press: before the first UpdateUI, or for a card beyond
// the last offer, it does nothing.
std::function<void()> LevelUpView::OnSkillItemClick(int i) {
    return [this, i] {
        if (i < 0 || i >= static_cast<int>(randomSkills.size())) {
            return;
        }
        const auto [id, dim] = randomSkills[static_cast<std::size_t>(i)];
        MessageBus::Instance().Publish(OfferChosen{id, dim});
    };
}

void LevelUpView::Build(engine::SceneObject& root) {
    const ViewLayout layout = ViewLayout::Load(WindowID::LevelUpView);
    ViewKit::DimScreen(root, layout);
    engine::Transform& t = root.GetTransform();
    auto& view = root.AddComponent<LevelUpView>();

    engine::UiImage& header = ViewKit::AddImage(t, "panel_pink", layout.Section("header"));
    view._Header = &ViewKit::AddLabel(header.GetTransform(), "Header", layout.Section("headerText"));
    view._Crown = &ViewKit::AddImage(t, "coin", layout.Section("crown"));
    view._PlayerLv = &ViewKit::AddLabel(t, "PlayerLv", layout.Section("playerLv"));
    const ViewLayout cards = layout.Section("cards");
    const ViewLayout c = layout.Section("card");
    const glm::vec2 cardSize = cards.Vec2("size");
    for (int i = 0; i < CardCount; ++i) {
        // Cards run downwards: a firstY of 300 and a spacing of 200 would give 300, 100 and -100.
        const float y = cards.Number("firstY") - static_cast<float>(i) * cards.Number("spacing");
        engine::RectTransform& cardRect =
            ViewKit::AddRect(t, "SkillItem" + std::to_string(i), {0.5f, 0.5f}, cardSize, {0, y});
        engine::SceneObject& card = cardRect.GetSceneObject();
        engine::UiImage& hit = card.AddComponent<engine::UiImage>();
        // A fully transparent image gives the button an area to be pressed without drawing
        // anything. It sits on the card itself, so it keeps its size while the body pops in.
        hit.SetColor({1, 1, 1, 0});
        card.AddComponent<engine::Button>();
        auto& item = card.AddComponent<SkillItem>();
        engine::UiImage& body =
            ViewKit::AddImage(cardRect.GetTransform(), "panel", {0.5f, 0.5f}, cardSize, {0, 0});
        engine::Transform& b = body.GetTransform();
        // Only the body is animated; the card that holds the button is left alone.
        item._Sub = &b;
        // Picture on the left; name, level and description on the right. The card has no category tag
        // (a pill without words) and no foot note (the step the description already reads).
        ViewKit::AddImage(b, "circle", c.Section("pictureBack"));
        item._Sprite = &ViewKit::AddImage(b, "skill_1001", c.Section("picture"));
        item._Name = &ViewKit::AddLabel(b, "Name", c.Section("name"));
        item._Name->SetAlignment(engine::TextAnchor::MiddleLeft);
        item._LvTxt = &ViewKit::AddLabel(b, "Lv", c.Section("level"));
        item._LvTxt->SetAlignment(engine::TextAnchor::MiddleRight);
        item._Desc = &ViewKit::AddLabel(b, "Desc", c.Section("desc"));
        item._Desc->SetAlignment(engine::TextAnchor::MiddleLeft);
        // The position in this list is the offer index, and Awake walks the list to bind the
        // buttons, so it must be filled, in order, before Awake runs.
        view._SkillItems.emplace_back(&item);
    }
}

} // namespace game
