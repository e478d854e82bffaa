/*
 * Turns one image element into quads or a triangle fan in the UI's draw list. Populate takes the
 * sprite's place in the atlas, kept until the sprite changes, and sends it down the path for the
 * image type. A filled image branches again into a radial fan, grown slices or a cropped quad.
 * Positions grow upwards while texture v grows downwards, so every path pairs the bottom edge with
 * the largest v.
 */
#include "engine/ui/UiImage.h"

#include "engine/assets/Sprite.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

/// A sprite stretched larger than its texels would sample, with linear filtering, half into the texels
/// around it at its edges (a faint band along a full-screen backdrop's border). Pulling its coordinates
/// in by half a texel on a magnified axis keeps every sample inside the sprite.
AtlasPlacement InsetWhenMagnified(const AtlasPlacement& at, const glm::vec2& screenSize) {
    if (at.page == nullptr || at.page->width <= 0 || at.page->height <= 0) {
        return at;
    }
    const glm::vec2 texel(1.0f / static_cast<float>(at.page->width),
                          1.0f / static_cast<float>(at.page->height));
    const glm::vec2 texels = (at.uvMax - at.uvMin) / texel;
    AtlasPlacement inset = at;
    for (int axis = 0; axis < 2; ++axis) {
        // The one-texel minimum keeps the inset from turning the range inside out: a span of
        // exactly one texel collapses onto its centre. Each axis is judged alone, so a 64-texel
        // sprite drawn 200 by 64 pixels is inset only horizontally.
        if (texels[axis] >= 1.0f && std::abs(screenSize[axis]) > texels[axis]) {
            inset.uvMin[axis] += texel[axis] * 0.5f;
            inset.uvMax[axis] -= texel[axis] * 0.5f;
        }
    }
    return inset;
}

} // namespace

void UiImage::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    // Makes the next Populate ask the atlas again; without this the old sprite's coordinates would
    // stay in use.
    placed = false;
}

void UiImage::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void UiImage::Populate(UiDrawContext& context, const RectTransform& rect) {
    if (!placed) {
        placement = sprite ? context.atlas.Place(*sprite) : context.atlas.White();
        placed = true;
    }
    const std::uint32_t color = DrawColor(rect);
    // Alpha is the top byte of the packed colour, so a fully transparent image adds no geometry.
    if ((color >> 24) == 0) {
        return;
    }
    const UiRect& r = rect.LaidOutRect();
    switch (type) {
    case ImageType::Simple: {
        const AtlasPlacement at = InsetWhenMagnified(placement, r.size * context.scale);
        AddRect(context, rect, r.min, r.Max(), at.uvMin, at.uvMax, at.page, color);
        break;
    }
    case ImageType::Sliced:
        PopulateSliced(context, rect, rect.LaidOutRect(), placement, color);
        break;
    case ImageType::Filled:
        // With borders the placement goes in whole, because the slices work out their texture cuts
        // as fractions of the full sprite span.
        PopulateFilled(context, rect,
                       border == glm::vec4(0.0f) ? InsetWhenMagnified(placement, r.size * context.scale)
                                                 : placement,
                       color);
        break;
    }
}

void UiImage::PopulateSliced(UiDrawContext& context, const RectTransform& rect, const UiRect& r,
                             const AtlasPlacement& at, std::uint32_t color) const {
    const glm::vec2 spriteSize =
        sprite ? glm::vec2(sprite->Rect().width, sprite->Rect().height) : glm::vec2(1.0f);
    glm::vec2 lo(border.x, border.y);
    glm::vec2 hi(border.z, border.w);
    // Borders wider than the rectangle shrink together so the corners still meet.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lo[axis] + hi[axis];
        if (total > r.size[axis] && total > 0.0f) {
            // Borders of 30 and 30 on a width of 40 give a factor of 2/3, so each becomes 20 and
            // the middle slice has no width. Only positions shrink: the texture cuts below use the
            // original borders, so a corner is squeezed, not cropped.
            const float k = r.size[axis] / total;
            lo[axis] *= k;
            hi[axis] *= k;
        }
    }
    // A rectangle from 0 to 100 with borders 10 and 20 is cut at 0, 10, 80 and 100.
    const std::array<float, 4> xs = {r.min.x, r.min.x + lo.x, r.Max().x - hi.x, r.Max().x};
    const std::array<float, 4> ys = {r.min.y, r.min.y + lo.y, r.Max().y - hi.y, r.Max().y};
    const glm::vec2 uvSize = at.uvMax - at.uvMin;
    // u grows to the right; v grows downwards in the texture, so the bottom border sits at the large v.
    const std::array<float, 4> us = {at.uvMin.x, at.uvMin.x + uvSize.x * border.x / spriteSize.x,
                                     at.uvMax.x - uvSize.x * border.z / spriteSize.x, at.uvMax.x};
    const std::array<float, 4> vs = {at.uvMax.y, at.uvMax.y - uvSize.y * border.y / spriteSize.y,
                                     at.uvMin.y + uvSize.y * border.w / spriteSize.y, at.uvMin.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Row j spans vs[j] at its bottom to the smaller vs[j + 1] at its top, hence the
            // swapped v indices.
            AddRect(context, rect, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]},
                    {us[i + 1], vs[j]}, at.page, color);
        }
    }
}

void UiImage::PopulateFilled(UiDrawContext& context, const RectTransform& rect, const AtlasPlacement& at,
                             std::uint32_t color) const {
    if (fillAmount <= 0.0f) {
        return;
    }
    // Tested before the borders, so a radial fill ignores them.
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(context, rect, at, color);
        return;
    }
    const UiRect& r = rect.LaidOutRect();
    if (border != glm::vec4(0.0f)) {
        // A sliced sprite fills by growing its slices, so a bar's rounded ends keep their shape.
        UiRect part = r;
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // A 200-wide bar at 0.25 becomes a 50-wide sliced rectangle; once it is narrower than its
        // two borders, PopulateSliced shrinks them to fit.
        part.size[axis] *= fillAmount;
        if (fillOrigin == 1) {
            part.min[axis] = r.Max()[axis] - part.size[axis];
        }
        PopulateSliced(context, rect, part, at, color);
        return;
    }
    glm::vec2 lo = r.min;
    glm::vec2 hi = r.Max();
    glm::vec2 uvLo = at.uvMin;
    glm::vec2 uvHi = at.uvMax;
    if (fillMethod == FillMethod::Horizontal) {
        // Position and texture are cut by the same fraction, so the sprite is revealed at its full
        // scale instead of being squashed. Any origin other than 1 fills from the left, or from
        // the bottom when vertical.
        const float cut = r.size.x * fillAmount;
        const float uvCut = (at.uvMax.x - at.uvMin.x) * fillAmount;
        if (fillOrigin == 1) {
            lo.x = hi.x - cut;
            uvLo.x = uvHi.x - uvCut;
        } else {
            hi.x = lo.x + cut;
            uvHi.x = uvLo.x + uvCut;
        }
    } else {
        const float cut = r.size.y * fillAmount;
        const float uvCut = (at.uvMax.y - at.uvMin.y) * fillAmount;
        if (fillOrigin == 1) {
            lo.y = hi.y - cut;
            // Filling from the top keeps the top of the sprite, which is the small v end, so the
            // large end is pulled in.
            uvHi.y = uvLo.y + uvCut;
        } else {
            hi.y = lo.y + cut;
            uvLo.y = uvHi.y - uvCut;
        }
    }
    AddRect(context, rect, lo, hi, uvLo, uvHi, at.page, color);
}

void UiImage::PopulateRadial(UiDrawContext& context, const RectTransform& rect, const AtlasPlacement& at,
                             std::uint32_t color) const {
    constexpr float Pi = std::numbers::pi_v<float>;
    const UiRect& r = rect.LaidOutRect();
    const glm::vec2 centre = r.Center();
    const glm::vec2 half = r.size * 0.5f;
    // Also protects the division by the rectangle's size further down.
    if (half.x <= 0.0f || half.y <= 0.0f) {
        return;
    }
    // Start angles for bottom, right, top and left, in the order of the fill origin. Angles grow
    // counterclockwise because y points up, so a clockwise sweep runs with direction -1.
    const float starts[4] = {-Pi / 2, 0.0f, Pi / 2, Pi};
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    const float sweep = fillAmount * 2.0f * Pi;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    // Follows a ray from the centre to the rectangle's outline by taking the nearer of the side
    // and the top or bottom. With half sizes 50 and 20, a 45 degree ray stops at offset (20, 20).
    // The huge distance stands in for a side the ray runs parallel to.
    auto edgePoint = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // Corners passed by the sweep, in sweep order.
    std::array<std::pair<float, glm::vec2>, 4> corners;
    int cornerCount = 0;
    for (const glm::vec2 sign : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        const glm::vec2 corner = centre + half * sign;
        float rel = direction * (std::atan2(sign.y * half.y, sign.x * half.x) - start);
        // Brings the corner's angle past the start into 0 to 2 pi; the added 4 pi keeps fmod's
        // input positive. On a square filled clockwise from the top, the corners lie at 45, 135,
        // 225 and 315 degrees, so a half fill passes the first two.
        rel = std::fmod(rel + 4.0f * Pi, 2.0f * Pi);
        if (rel > 0.0f && rel < sweep) {
            corners[cornerCount++] = {rel, corner};
        }
    }
    // The corners were visited counterclockwise from the top right, whatever the start or
    // direction; the fan needs them in sweep order or its triangles would overlap.
    for (int i = 1; i < cornerCount; ++i) {
        for (int j = i; j > 0 && corners[j].first < corners[j - 1].first; --j) {
            std::swap(corners[j], corners[j - 1]);
        }
    }
    // At most seven are used: the centre, both sweep ends and four corners. The centre comes first
    // because a sweep past half a turn is not convex, yet each of its outline points is visible
    // from there.
    glm::vec2 points[8];
    int count = 0;
    points[count++] = centre;
    points[count++] = edgePoint(start);
    for (int i = 0; i < cornerCount; ++i) {
        points[count++] = corners[i].second;
    }
    points[count++] = edgePoint(start + direction * sweep);
    glm::vec2 screen[8];
    glm::vec2 uvs[8];
    for (int i = 0; i < count; ++i) {
        // Texture coordinates come from the position within the unrotated layout rectangle, before
        // ToScreen moves the point.
        const glm::vec2 t = (points[i] - r.min) / r.size;
        uvs[i] = {at.uvMin.x + (at.uvMax.x - at.uvMin.x) * t.x, at.uvMax.y - (at.uvMax.y - at.uvMin.y) * t.y};
        screen[i] = ToScreen(context, rect, points[i]);
    }
    context.drawList.AddFan(at.page, screen, uvs, count, color);
}

} // namespace engine
