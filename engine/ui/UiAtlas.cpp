/*
 * Packs sprite sheets and glyph coverage into shared RGBA pages and returns texture coordinates
 * for them. Place goes through Sheet, which loads a file once and remembers its spot, while
 * AddCoverage packs directly. Both get room from Allocate, which fills pages shelf by shelf and
 * adds a page when none has space. Each later write of pixels raises the page's revision, which
 * makes the renderer upload it again. Space is not given back, and pages are held by pointer, so a
 * placement stays good as the atlas grows.
 */
#include "engine/ui/UiAtlas.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>

#include <stb_image.h>

namespace engine {

namespace {
// Blank texels kept to the right of and below each block, so linear filtering at its edge would
// not reach a neighbour's pixels.
constexpr int Padding = 1;
}

UiAtlas::UiAtlas() {
    UiTexture& first = NewPage(PageSize, PageSize);
    std::size_t page = 0;
    int x = 0;
    int y = 0;
    Allocate(4, 4, page, x, y);
    for (int row = 0; row < 4; ++row) {
        std::memset(&first.pixels[(static_cast<std::size_t>(y + row) * first.width + x) * 4], 255, 16);
    }
    // Both corners are the middle of the 4 x 4 block, 2/2048 into the page, so filtering there
    // blends only white texels.
    const glm::vec2 centre((x + 2.0f) / first.width, (y + 2.0f) / first.height);
    white = {&first, centre, centre};
}

// Keeps pages and spaces in step, as one index is used for both. New pixels are fully transparent.
UiTexture& UiAtlas::NewPage(int width, int height) {
    auto page = std::make_unique<UiTexture>();
    page->id = nextId++;
    page->width = width;
    page->height = height;
    page->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    page->revision = 1;
    pages.push_back(std::move(page));
    spaces.emplace_back();
    return *pages.back();
}

bool UiAtlas::AllocateOn(std::size_t page, int w, int h, int& outX, int& outY) {
    const UiTexture& texture = *pages[page];
    PageSpace& space = spaces[page];
    for (Shelf& shelf : space.shelves) {
        // A shelf takes blocks from three quarters of its height up to its full height, to limit
        // waste: one 20 high takes 15 to 20, while 14 must look further.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= texture.width) {
            outX = shelf.x;
            outY = shelf.y;
            shelf.x += w + Padding;
            return true;
        }
    }
    if (space.nextShelfY + h > texture.height || w > texture.width) {
        return false;
    }
    space.shelves.push_back({space.nextShelfY, h, w + Padding});
    outX = 0;
    outY = space.nextShelfY;
    space.nextShelfY += h + Padding;
    return true;
}

bool UiAtlas::Allocate(int w, int h, std::size_t& outPage, int& outX, int& outY) {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (AllocateOn(i, w, h, outX, outY)) {
            outPage = i;
            return true;
        }
    }
    // The page grows in either direction to fit an oversized block, so the retry below finds room.
    NewPage(std::max(PageSize, w), std::max(PageSize, h));
    outPage = pages.size() - 1;
    return AllocateOn(outPage, w, h, outX, outY);
}

const UiAtlas::SheetSpot& UiAtlas::Sheet(const std::filesystem::path& path) {
    const std::string key = path.string();
    if (auto found = sheets.find(key); found != sheets.end()) {
        return found->second;
    }
    SheetSpot spot;
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_uc* data = stbi_load(key.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        Log::Error("UI texture " + key + " cannot be read");
    } else {
        std::size_t page = 0;
        if (Allocate(w, h, page, spot.x, spot.y)) {
            UiTexture& texture = *pages[page];
            for (int row = 0; row < h; ++row) {
                std::memcpy(
                    &texture.pixels[(static_cast<std::size_t>(spot.y + row) * texture.width + spot.x) * 4],
                    data + static_cast<std::size_t>(row) * w * 4, static_cast<std::size_t>(w) * 4);
            }
            ++texture.revision;
            spot.page = &texture;
            spot.ok = true;
        }
        stbi_image_free(data);
    }
    // A failed load is stored too, with ok false, so the file is not tried again and the error is
    // logged once.
    return sheets.emplace(key, spot).first->second;
}

AtlasPlacement UiAtlas::Place(const Sprite& sprite) {
    const SheetSpot& spot = Sheet(sprite.Texture());
    if (!spot.ok) {
        return white;
    }
    const SpriteRect& r = sprite.Rect();
    const auto w = static_cast<float>(spot.page->width);
    const auto h = static_cast<float>(spot.page->height);
    return {spot.page, glm::vec2((spot.x + r.x) / w, (spot.y + r.y) / h),
            glm::vec2((spot.x + r.x + r.width) / w, (spot.y + r.y + r.height) / h)};
}

AtlasPlacement UiAtlas::AddCoverage(int width, int height, const std::uint8_t* coverage) {
    std::size_t page = 0;
    int x = 0;
    int y = 0;
    // An empty image is turned away before Allocate runs, so it takes no room.
    if (width <= 0 || height <= 0 || !Allocate(width, height, page, x, y)) {
        return white;
    }
    UiTexture& texture = *pages[page];
    for (int row = 0; row < height; ++row) {
        std::uint8_t* out = &texture.pixels[(static_cast<std::size_t>(y + row) * texture.width + x) * 4];
        for (int col = 0; col < width; ++col) {
            out[col * 4 + 0] = 255;
            out[col * 4 + 1] = 255;
            out[col * 4 + 2] = 255;
            out[col * 4 + 3] = coverage[row * width + col];
        }
    }
    ++texture.revision;
    const auto w = static_cast<float>(texture.width);
    const auto h = static_cast<float>(texture.height);
    return {&texture, glm::vec2(x / w, y / h), glm::vec2((x + width) / w, (y + height) / h)};
}

} // namespace engine
