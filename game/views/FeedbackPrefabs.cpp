/*
 * Builds the feedback prefabs in code: toast, damage and score labels, touch trace and coin
 * collect. `Register` ties each builder to its path; a builder then fills the root object it is
 * given with components and a child to show or copy. Sizes, colours and timings come from the
 * builder's section of the tunables, with the defaults written here for absent keys. The file is
 * read on each build, so objects already built keep their values.
 */
#include "views/FeedbackPrefabs.h"

#include "views/Collect2DAnim.h"
#include "views/FloatingText.h"
#include "views/Toast.h"
#include "views/TouchTrace.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefabs.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteBorders.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <unordered_map>

namespace game {

namespace {

using Json = nlohmann::json;

const std::string AtlasPath = "Atlas/UI";

/// One section of the tunables, empty when the file or the section is missing.
Json Section(const std::string& key) {
    const std::optional<Json> loaded = engine::Assets::LoadJson(FeedbackPrefabs::TunablesPath);
    if (!loaded || !loaded->contains(key)) {
        return Json::object();
    }
    return loaded->at(key);
}

// The fallback covers a missing key only. A value that is present but not numeric makes `get`
// throw.
float Number(const Json& section, const char* key, float fallback) {
    return section.contains(key) ? section.at(key).get<float>() : fallback;
}

glm::vec2 Vec2(const Json& section, const char* key, glm::vec2 fallback) {
    if (!section.contains(key)) {
        return fallback;
    }
    // The array needs at least two numbers: `at` throws on a shorter one, and further elements are
    // ignored.
    const Json& v = section.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>()};
}

glm::vec4 Colour(const Json& section, const char* key, glm::vec4 fallback) {
    if (!section.contains(key)) {
        return fallback;
    }
    // All four channels must be given, alpha included; an array of three throws.
    const Json& v = section.at(key);
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>(), v.at(3).get<float>()};
}

/// One sprite of the UI atlas on a new image of `object`, sliced when the sheet gives it borders.
engine::UiImage& AddSprite(engine::SceneObject& object, const std::string& name) {
    auto& image = object.AddComponent<engine::UiImage>();
    // A name that is not in the atlas raises no error here: the image just stays without a sprite.
    for (const auto& sprite : engine::Sprite::LoadAll(AtlasPath)) {
        if (sprite->Name() == name) {
            image.SetSprite(sprite);
        }
    }
    const std::unordered_map<std::string, glm::vec4> borders = engine::LoadSpriteBorders(AtlasPath);
    if (auto border = borders.find(name); border != borders.end()) {
        image.SetType(engine::ImageType::Sliced);
        image.SetBorder(border->second);
    }
    // These images are decoration, so pointer hits go through them to the controls beneath.
    image.SetRaycastTarget(false);
    return image;
}

// Creates the object under `parent` and returns its rect, from which callers reach the object to
// add more components.
engine::RectTransform& Child(engine::SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                             const glm::vec2& size) {
    engine::SceneObject& object =
        engine::Host::Current().GetScene().CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.Place(anchor, size);
    return rect;
}

} // namespace

void FeedbackPrefabs::BuildToast(engine::SceneObject& root) {
    const Json t = Section("toast");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The toast starts fully transparent, so building it shows nothing yet.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false); // a message never takes the player's taps
    // The qualifier is needed: inside this class the plain name `Toast` is the prefab's path, not
    // the component.
    auto& toast = root.AddComponent<game::Toast>();
    // Only the height is tunable; the panel stays centred horizontally at 0.5.
    engine::RectTransform& panel =
        Child(root, "Panel", {0.5f, Number(t, "anchorY", 0.78f)}, Vec2(t, "size", {820.0f, 150.0f}));
    AddSprite(panel.GetSceneObject(), "panel_purple");
    engine::RectTransform& content = Child(panel.GetSceneObject(), "Content", {0.5f, 0.5f}, {0.0f, 0.0f});
    content.Stretch({40.0f, 20.0f}, {40.0f, 20.0f});
    auto& text = content.GetSceneObject().AddComponent<engine::Text>();
    text.SetFontSize(Number(t, "fontSize", 44.0f));
    text.SetColor(Colour(t, "color", {1.0f, 1.0f, 1.0f, 1.0f}));
    toast._Content = &text;
}

namespace {

// Shared by the damage and score labels. `colour` and `size` are just defaults, so a `color` or
// `fontSize` in the section wins over them.
void BuildFloatingText(engine::SceneObject& root, const std::string& section, glm::vec4 colour, float size) {
    const Json t = Section(section);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& emitter = root.AddComponent<FloatingText>();
    engine::RectTransform& label = Child(root, "Label", {0.5f, 0.5f}, Vec2(t, "labelSize", {320.0f, 90.0f}));
    auto& text = label.GetSceneObject().AddComponent<engine::Text>();
    text.SetFontSize(Number(t, "fontSize", size));
    text.SetColor(Colour(t, "color", colour));
    text.SetOutline(Colour(t, "outlineColor", {0.27f, 0.12f, 0.29f, 1.0f}), Number(t, "outline", 3.0f));
    emitter._Template = &text;
    emitter._Speed = glm::vec3(0.0f, Number(t, "riseSpeed", 140.0f), 0.0f);
    emitter._LifeTime = Number(t, "lifeTime", 0.8f);
    // Tunables are read as floats, and the cast cuts off the fraction: 24.9 gives 24 labels.
    emitter._MaxParticles = static_cast<std::int32_t>(Number(t, "maxParticles", 24.0f));
    emitter._RandomX = Number(t, "randomX", 30.0f);
    emitter._RandomY = Number(t, "randomY", 10.0f);
    // The switches are derived from the widths, so a tunable of 0 turns the offset off for that
    // axis, while the default 30 sets the switch to 1. They must be set after the widths.
    emitter._RandomnessX = emitter._RandomX > 0.0f ? 1.0f : 0.0f;
    emitter._RandomnessY = emitter._RandomY > 0.0f ? 1.0f : 0.0f;
    // The curve runs over ages 0 to 1 second, not over the life time. With the defaults, a label
    // that leaves at 0.8 seconds has an alpha of about 0.2 by then.
    emitter._AlphaCurve = LinearCurve(1.0f, Number(t, "endAlpha", 0.0f));
}

} // namespace

// Damage and score differ only in their section and in the default colour and size: red at 44
// here, gold at 52 for the score.
void FeedbackPrefabs::BuildDamageText(engine::SceneObject& root) {
    BuildFloatingText(root, "damageText", {1.0f, 0.36f, 0.36f, 1.0f}, 44.0f);
}

void FeedbackPrefabs::BuildScoreText(engine::SceneObject& root) {
    BuildFloatingText(root, "scoreText", {1.0f, 0.84f, 0.25f, 1.0f}, 52.0f);
}

void FeedbackPrefabs::BuildTouchTrace(engine::SceneObject& root) {
    const Json t = Section("touchTrace");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& trace = root.AddComponent<game::TouchTrace>();
    // One number serves as width and height, which keeps the ring round.
    const float size = Number(t, "size", 120.0f);
    engine::RectTransform& mark = Child(root, "Mark", {0.5f, 0.5f}, {size, size});
    // The colour's own alpha, 0.8 by default, belongs to the image; the canvas group added next
    // has a separate alpha.
    AddSprite(mark.GetSceneObject(), "ring").SetColor(Colour(t, "color", {1.0f, 1.0f, 1.0f, 0.8f}));
    trace._Template = &mark.GetSceneObject().AddComponent<engine::CanvasGroup>();
    // The template is only copied: left on, it would sit as a ring in the middle until the first press.
    mark.GetSceneObject().SetActive(false);
    trace._LifeTime = Number(t, "lifeTime", 0.4f);
    trace._AlphaCurve = LinearCurve(1.0f, 0.0f);
    trace._FollowPointers = true;
}

void FeedbackPrefabs::BuildCoinCollect2D(engine::SceneObject& root) {
    const Json t = Section("coinCollect2D");
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& anim = root.AddComponent<Collect2DAnim>();
    const float size = Number(t, "iconSize", 72.0f);
    engine::RectTransform& coin = Child(root, "Coin", {0.5f, 0.5f}, {size, size});
    AddSprite(coin.GetSceneObject(), "coin");
    // Added to the template, so that each coin copied from it has the particle component already.
    coin.GetSceneObject().AddComponent<Collect2DAnimParticle>();
    // As with the touch mark, the coin is there to be copied and must not show by itself.
    coin.GetSceneObject().SetActive(false);
    anim._Template = &coin.GetSceneObject();
    // The modes from here to `_Prewarming` are fixed in code; the tunables change only amounts,
    // speeds, times and distances.
    anim._UnitType = Collect2DUnitType::Int;
    anim._UnitSplit = Collect2DQuickUnitSplit::LastOneTakesAll;
    anim._EjectionMotion = Collect2DMotionMode::Fixed;
    anim._AttractionMotion = Collect2DMotionMode::Transform;
    anim._Prewarming = true;
    // Cut to a whole number like the label limit, so 5.7 icons means 5.
    anim._EjectionBulkNum = static_cast<std::int32_t>(Number(t, "icons", 5.0f));
    anim._EjectionSpeed = Number(t, "ejectionSpeed", 520.0f);
    anim._EjectionDistance = Number(t, "ejectionDistance", 110.0f);
    anim._EjectionTime = Number(t, "ejectionTime", 0.35f);
    anim._EjectionDamping = Number(t, "ejectionDamping", 0.6f);
    anim._AttractionSpeed = Number(t, "attractionSpeed", 3200.0f);
    anim._AttractionTime = Number(t, "attractionTime", 0.8f);
    anim._RandomPosition = true;
    // One value fills both axes and the minimum mirrors it: 0.3 allows offsets from -0.3 to 0.3 on
    // each axis. The maximum has to be set first.
    anim._MaxRandomOffset = glm::vec2(Number(t, "randomOffset", 0.3f));
    anim._MinRandomOffset = -anim._MaxRandomOffset;
}

void FeedbackPrefabs::Register() {
    const std::pair<const std::string&, engine::Prefabs::Builder> builders[] = {
        {Toast, BuildToast},           {DamageText, BuildDamageText},       {ScoreText, BuildScoreText},
        {TouchTrace, BuildTouchTrace}, {CoinCollect2D, BuildCoinCollect2D},
    };
    for (const auto& [path, builder] : builders) {
        // A path that already has a builder is left alone, so calling this again changes nothing
        // and a builder registered earlier stays in force.
        if (!engine::Prefabs::IsRegistered(path)) {
            engine::Prefabs::Register(path, builder);
        }
    }
}

} // namespace game
