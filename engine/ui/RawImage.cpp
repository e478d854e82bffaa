/*
 * Draws one texture over the element's laid-out rectangle as a single quad, or nothing while none
 * is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Populate(UiDrawContext& context, const RectTransform& rect) {
    if (texture == nullptr) {
        return;
    }
    const UiRect& r = rect.LaidOutRect();
    AddRect(context, rect, r.min, r.Max(), uvLo, uvHi, texture, DrawColor(rect));
}

} // namespace engine
