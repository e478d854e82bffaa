/*
 * Draws a bar's main fill, its flag and percentage labels, and a second fill for a pending change.
 * UpdateFill and UpdateDeltaFill each clamp and store their own amount, then either pass it to a
 * filled image or turn it into rectangle offsets from the bar's current size. That size is read at
 * each update, so a bar resized in between needs another update to fit.
 */
#include "views/ProgressBar.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {

/// The percentage `fill` reads as, in whole percent rounded half away from zero; a fill moving every
/// frame formats it in place, without a string per frame.
std::string_view PercentText(float fill, char (&buffer)[8]) {
    const auto whole = static_cast<int>(std::round(static_cast<double>(fill * 100.0f)));
    // A clamped fill gives at most "100%", four characters; the one byte held back from to_chars
    // leaves room for the percent sign.
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, whole).ptr;
    *end++ = '%';
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

void ShowText(engine::Text* label, std::string_view text) {
    // Comparing first leaves the label alone while a moving fill still rounds to the same percent.
    if (label != nullptr && label->GetText() != text) {
        label->SetText(std::string(text));
    }
}

} // namespace

glm::vec2 ProgressBar::BarSize() const {
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->Rect().size : glm::vec2(0.0f);
}

void ProgressBar::UpdateFill(float p) {
    fillAmount = std::clamp(p, 0.0f, 1.0f);
    const glm::vec2 size = BarSize();
    const float w = size.x;
    const float h = size.y;
    const float px = _Padding.x;
    const float py = _Padding.y;
    engine::UiImage* filler = _Filler.Get();
    const bool filledImage = filler != nullptr && filler->Type() == engine::ImageType::Filled;
    if (filler != nullptr) {
        if (filledImage) {
            filler->SetFillAmount(fillAmount);
        } else if (auto* rect = filler->GetComponent<engine::RectTransform>()) {
            if (_Axis == FlagAxis::X) {
                // The offsets count from the anchors, so this suits a filler stretched over the
                // bar. With w = 200, px = 10 and a fill of 0.5, inner is 180 and the right offset
                // 90 - 180 - 10 = -100: the filler spans 10 to 100, half the inner width.
                const float inner = w - 2.0f * px;
                rect->SetOffsetMax({inner * fillAmount - inner - px, -py});
                rect->SetOffsetMin({px, py});
            } else if (_Axis == FlagAxis::Y) {
                const float inner = h - 2.0f * py;
                rect->SetOffsetMax({-px, inner * fillAmount - inner - py});
                rect->SetOffsetMin({px, py});
            }
        }
    }
    if (engine::Transform* flag = _Flag.Get()) {
        if (filledImage && filler->GetFillMethod() == engine::FillMethod::Radial360) {
            // A positive angle about z turns counterclockwise, so a clockwise fill of 0.25 needs
            // -90 degrees.
            const float degrees = filler->FillClockwise() ? fillAmount * -360.0f : fillAmount * 360.0f;
            flag->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
        } else if (_Axis == FlagAxis::X) {
            glm::vec3 local = flag->LocalPosition();
            // Measured from the bar's centre and over its full width, padding ignored: w = 200 and
            // a fill of 0.25 give 50 - 100 = -50.
            local.x = w * fillAmount - w * 0.5f;
            flag->SetLocalPosition(local);
        } else if (_Axis == FlagAxis::Y) {
            glm::vec3 local = flag->LocalPosition();
            local.y = h * fillAmount - h * 0.5f;
            flag->SetLocalPosition(local);
        }
    }
    if (_UpdateLabel) {
        char buffer[8];
        const std::string_view text = PercentText(fillAmount, buffer);
        ShowText(_Label.Get(), text);
        ShowText(_LabelTMP.Get(), text);
    }
}

void ProgressBar::UpdateDeltaFill(float p) {
    deltaFillAmount = std::clamp(p, 0.0f, 1.0f);
    engine::UiImage* filler = _DeltaFiller.Get();
    if (filler == nullptr) {
        return;
    }
    if (filler->Type() == engine::ImageType::Filled) {
        filler->SetFillAmount(deltaFillAmount);
        return;
    }
    auto* rect = filler->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 size = BarSize();
    const float w = size.x;
    const float h = size.y;
    const float d = deltaFillAmount;
    // Unlike the main fill, the second fill runs over the full length, margins included. A reversed fill
    // grows from the far end: its far edge holds at the margin and its near edge moves.
    glm::vec2 min = _Padding;
    glm::vec2 max = -_Padding;
    // With w = 200, padding 10 and d = 0.5, X puts the right offset at 100 - 200 - 10 = -110, and
    // ReverseX mirrors it with a left offset of 200 - 100 + 10 = 110.
    switch (_Axis) {
    case FlagAxis::X:
        max.x = w * d - w - _Padding.x;
        break;
    case FlagAxis::Y:
        max.y = h * d - h - _Padding.y;
        break;
    case FlagAxis::ReverseX:
        min.x = w - w * d + _Padding.x;
        break;
    case FlagAxis::ReverseY:
        min.y = h - h * d + _Padding.y;
        break;
    }
    rect->SetOffsetMin(min);
    rect->SetOffsetMax(max);
}

} // namespace game
