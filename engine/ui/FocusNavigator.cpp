/*
 * Moves a focus among the UI's controls by keyboard and gamepad, submits to the focused one and
 * draws a frame around it. `Navigate` reads the input first, and only when something was pressed
 * does it gather the usable controls of the topmost canvas in reading order. Tab steps through
 * that order, while a direction picks a neighbour by position. `DrawFrame` is given one element at
 * a time and draws only for the one that has the focus.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// How far the stick must lean before it moves the focus, and fall back before it can again.
constexpr float kStickMove = 0.6f;
// Lower than the move threshold, so a stick trembling around 0.6 gives one step rather than a
// burst.
constexpr float kStickRest = 0.3f;
// The focus frame, in canvas units: its width and its gap from the control's edge.
constexpr float kFrameWidth = 8.0f;
constexpr float kFrameGap = 6.0f;
const glm::vec4 kFrameColor{1.0f, 0.86f, 0.25f, 1.0f};

// The midpoint of two opposite corners, which stays right for a rotated control. Needs a
// `RectTransform`, as `FindCandidates` ensures.
glm::vec2 Centre(const Selectable& s) {
    glm::vec2 corners[4];
    s.GetComponent<RectTransform>()->CanvasCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

bool AnyKeyDown(KeyCode a, KeyCode b, GamepadButton pad) {
    return Input::GetKeyDown(a) || Input::GetKeyDown(b) || Input::GetGamepadButtonDown(pad);
}

} // namespace

Selectable* FocusNavigator::Focused() const {
    return focused.Get();
}

void FocusNavigator::SetFocused(Selectable* selectable) {
    focused = selectable;
}

// Gives one step along one axis, or zero. Keys are tried in the order up, down, left, right, so
// two pressed together never make a diagonal. It changes the stick latch, so call it once per
// update.
glm::vec2 FocusNavigator::PressedDirection() {
    glm::vec2 direction(0.0f);
    if (AnyKeyDown(KeyCode::UpArrow, KeyCode::W, GamepadButton::DPadUp)) {
        direction = {0.0f, 1.0f};
    } else if (AnyKeyDown(KeyCode::DownArrow, KeyCode::S, GamepadButton::DPadDown)) {
        direction = {0.0f, -1.0f};
    } else if (AnyKeyDown(KeyCode::LeftArrow, KeyCode::A, GamepadButton::DPadLeft)) {
        direction = {-1.0f, 0.0f};
    } else if (AnyKeyDown(KeyCode::RightArrow, KeyCode::D, GamepadButton::DPadRight)) {
        direction = {1.0f, 0.0f};
    }
    const glm::vec2 stick = Input::GamepadStick();
    const float lean = std::max(std::abs(stick.x), std::abs(stick.y));
    // The latch is set even if a key already chose the direction; otherwise the same lean would
    // cause a second step on the next update.
    if (!stickLeaned && lean >= kStickMove) {
        stickLeaned = true;
        if (direction == glm::vec2(0.0f)) {
            // The larger axis wins and a tie goes to the vertical one: (0.7, -0.5) moves right.
            direction = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1.0f : -1.0f, 0.0f)
                                                              : glm::vec2(0.0f, stick.y > 0 ? 1.0f : -1.0f);
        }
    } else if (stickLeaned && lean < kStickRest) {
        stickLeaned = false;
    }
    return direction;
}

void FocusNavigator::FindCandidates() {
    candidates.clear();
    Host* host = Host::TryCurrent();
    if (host == nullptr) {
        return;
    }
    int topOrder = 0;
    for (Selectable* s : host->GetScene().FindObjectsOfType<Selectable>()) {
        const RectTransform* rect = s->GetComponent<RectTransform>();
        if (rect == nullptr || rect->GetCanvas() == nullptr || !s->IsInteractable() || !s->Navigable()) {
            continue;
        }
        const int order = rect->GetCanvas()->SortingOrder();
        // A higher sorting order throws out what was gathered so far, so the list ends up with the
        // controls of the highest order only. Canvases sharing that order all contribute.
        if (candidates.empty() || order > topOrder) {
            candidates.clear();
            topOrder = order;
        }
        if (order == topOrder) {
            candidates.push_back(s);
        }
    }
    auto key = [](Selectable* s) {
        glm::vec2 corners[4];
        s->GetComponent<RectTransform>()->CanvasCorners(corners);
        // Negating y makes the ascending sort run from the top down, then left to right within
        // equal heights. Corners at (500, 900), (100, 700) and (100, 900) sort as (100, 900),
        // (500, 900), (100, 700).
        return glm::vec2(corners[3].x, -corners[3].y);
    };
    std::stable_sort(candidates.begin(), candidates.end(), [&](Selectable* a, Selectable* b) {
        const glm::vec2 ka = key(a);
        const glm::vec2 kb = key(b);
        return ka.y != kb.y ? ka.y < kb.y : ka.x < kb.x;
    });
}

Selectable* FocusNavigator::Nearest(Selectable& current, const std::vector<Selectable*>& candidates,
                                    const glm::vec2& direction) {
    const glm::vec2 from = Centre(current);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == &current) {
            continue;
        }
        const glm::vec2 offset = Centre(*s) - from;
        const float along = glm::dot(offset, direction);
        // Skips controls that are behind, level with or barely ahead of the current one in the
        // pressed direction.
        if (along <= 1.0f) {
            continue;
        }
        const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Sideways distance counts double, favouring controls in line with the move. Going right,
        // an offset of (100, 0) scores 100 and beats the closer (50, 40), which scores 50 + 80 =
        // 130.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void FocusNavigator::Navigate() {
    const bool tab = Input::GetKeyDown(KeyCode::Tab);
    // Read before the early return so that the stick latch is updated on every call, including
    // those where nothing else is pressed.
    const glm::vec2 direction = PressedDirection();
    const bool submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                        Input::GetGamepadButtonDown(GamepadButton::A);
    if (!tab && !submit && direction == glm::vec2(0.0f)) {
        return;
    }
    FindCandidates();
    if (candidates.empty()) {
        return;
    }
    const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    // Also fails to find a focus that is null, no longer interactable or on a lower canvas. The
    // focus then restarts in the current list, and a submit pressed at that moment is not
    // delivered.
    const auto at = std::find(candidates.begin(), candidates.end(), focused.Get());
    if (at == candidates.end()) {
        // Nothing of this screen has the focus yet: the first move only shows where it is.
        focused = tab && back ? candidates.back() : candidates.front();
        return;
    }
    if (tab) {
        const auto current = static_cast<std::size_t>(at - candidates.begin());
        const std::size_t count = candidates.size();
        // Adding `count - 1` steps back without going below zero in unsigned arithmetic: from 0 of
        // 3 controls, (0 + 2) % 3 = 2, the last one.
        focused = candidates[back ? (current + count - 1) % count : (current + 1) % count];
    } else if (direction != glm::vec2(0.0f)) {
        // With nothing in that direction the focus stays where it is; unlike Tab, directions don't
        // wrap around.
        if (Selectable* next = Nearest(**at, candidates, direction)) {
            focused = next;
        }
    }
    // Comes after the move, so a submit pressed together with a direction goes to the newly
    // focused control.
    if (submit) {
        focused->OnSubmit();
    }
}

void FocusNavigator::DrawFrame(UiDrawContext& context, const RectTransform& rect) const {
    const Selectable* current = focused.Get();
    if (current == nullptr || &current->GetSceneObject() != &rect.GetSceneObject() ||
        !current->IsInteractable()) {
        return;
    }
    const UiRect& r = rect.LaidOutRect();
    // The outer edge lies 14 units outside the control and the inner edge 6, leaving the gap clear
    // between control and frame.
    const glm::vec2 lo = r.min - glm::vec2(kFrameGap + kFrameWidth);
    const glm::vec2 hi = r.Max() + glm::vec2(kFrameGap + kFrameWidth);
    const glm::vec2 innerLo = lo + glm::vec2(kFrameWidth);
    const glm::vec2 innerHi = hi - glm::vec2(kFrameWidth);
    glm::vec4 color = kFrameColor;
    color.a *= rect.GroupAlpha();
    const AtlasPlacement& white = context.atlas.White();
    auto bar = [&](glm::vec2 a, glm::vec2 b) {
        const auto screen = [&](glm::vec2 p) {
            // Local point to canvas units, then to screen pixels, the space the draw list's
            // vertices use.
            return glm::vec2(rect.ToCanvas() * glm::vec3(p, 1.0f)) * context.scale;
        };
        const glm::vec2 corners[4] = {screen(a), screen({b.x, a.y}), screen(b), screen({a.x, b.y})};
        // All four corners sample the same white point, so the bar shows the plain frame colour.
        const glm::vec2 uvs[4] = {white.uvMin, white.uvMin, white.uvMin, white.uvMin};
        context.drawList.AddQuad(white.page, corners, uvs, DrawList::PackColor(color));
    };
    bar(lo, {hi.x, innerLo.y});
    bar({lo.x, innerHi.y}, hi);
    // The side bars fit between the top and bottom ones. Overlapping corners would blend twice and
    // look darker or brighter when the group's alpha is below 1.
    bar({lo.x, innerLo.y}, {innerLo.x, innerHi.y});
    bar({innerHi.x, innerLo.y}, {hi.x, innerHi.y});
}

} // namespace engine
