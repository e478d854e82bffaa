#pragma once

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Sprite;
struct UiRect;

/// How an image covers its rectangle.
enum class ImageType {
    /// The sprite stretched over the rectangle.
    Simple,
    /// Nine slices: corners keep their size, edges and centre stretch (see `Border`).
    Sliced,
    /// Part of the sprite, by `FillAmount` and `FillMethod`.
    Filled,
};

/// How a filled image grows with its fill amount.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite (or plain colour without one) drawn in the element's rectangle.
class UiImage : public Cloneable<UiImage, Graphic> {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    ImageType Type() const { return type; }
    void SetType(ImageType value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value; }
    /// 0 to 1 (clamped).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    /// Slice borders in sprite pixels (left, bottom, right, top); a sprite pixel is one canvas unit.
    /// A filled image with borders fills horizontally or vertically by growing its slices.
    const glm::vec4& Border() const { return border; }
    void SetBorder(const glm::vec4& value) { border = value; }

    void Populate(UiDrawContext& context, const RectTransform& rect) override;

private:
    void PopulateSliced(UiDrawContext& context, const RectTransform& rect, const UiRect& area,
                        const AtlasPlacement& at, std::uint32_t color) const;
    void PopulateFilled(UiDrawContext& context, const RectTransform& rect, const AtlasPlacement& at,
                        std::uint32_t color) const;
    void PopulateRadial(UiDrawContext& context, const RectTransform& rect, const AtlasPlacement& at,
                        std::uint32_t color) const;

    std::shared_ptr<Sprite> sprite;
    AtlasPlacement placement;
    bool placed = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    glm::vec4 border{0.0f};
};

} // namespace engine
