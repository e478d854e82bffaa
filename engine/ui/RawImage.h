#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// A whole texture (a render target, a picture) drawn in the element's rectangle, outside the atlas.
class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const UiTexture* Texture() const { return texture; }
    /// The texture to show; it must outlive the image's use of it (null: nothing is drawn).
    void SetTexture(const UiTexture* value) { texture = value; }
    /// The part of the texture shown, in texture coordinates (origin top left).
    void SetUvRect(const glm::vec2& lo, const glm::vec2& hi) {
        uvLo = lo;
        uvHi = hi;
    }

    void Populate(UiDrawContext& context, const RectTransform& rect) override;

private:
    const UiTexture* texture = nullptr;
    glm::vec2 uvLo{0.0f};
    glm::vec2 uvHi{1.0f};
};

} // namespace engine
