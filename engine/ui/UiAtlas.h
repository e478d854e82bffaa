#pragma once

#include "engine/ui/UiTexture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Sprite;

/// Where a picture sits in an atlas page: the page and its texture coordinates (origin top left).
struct AtlasPlacement {
    const UiTexture* page = nullptr;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

/// The UI's texture pages. Sprite sheets are copied in whole the first time one of their sprites is
/// drawn, glyphs are packed into the space left, and a white texel serves untextured shapes, so a
/// canvas of sprites and text usually samples one page and draws in one call. Pages are 2048 square;
/// a sheet larger than that gets a page of its own size.
class UiAtlas {
public:
    static constexpr int PageSize = 2048;

    UiAtlas();

    /// The placement of `sprite`; its sheet is loaded on first use. An unreadable sheet logs an error
    /// once and places the sprite on the white texel.
    AtlasPlacement Place(const Sprite& sprite);
    /// The white texel, for plain colour.
    const AtlasPlacement& White() const { return white; }

    /// Space for a `width` x `height` coverage image (a glyph); `coverage` is one byte per pixel, rows
    /// from the top. The pixels become white with the coverage as alpha.
    AtlasPlacement AddCoverage(int width, int height, const std::uint8_t* coverage);

    const std::vector<std::unique_ptr<UiTexture>>& Pages() const { return pages; }

private:
    struct Shelf {
        int y;
        int height;
        int x;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
    };
    struct SheetSpot {
        const UiTexture* page = nullptr;
        int x = 0;
        int y = 0;
        bool ok = false;
    };

    UiTexture& NewPage(int width, int height);
    /// Finds room for a w x h block; returns the page index and the corner.
    bool Allocate(int w, int h, std::size_t& outPage, int& outX, int& outY);
    bool AllocateOn(std::size_t page, int w, int h, int& outX, int& outY);
    const SheetSpot& Sheet(const std::filesystem::path& path);

    std::vector<std::unique_ptr<UiTexture>> pages;
    std::vector<PageSpace> spaces;
    std::unordered_map<std::string, SheetSpot> sheets;
    AtlasPlacement white;
    std::uint32_t nextId = 1;
};

} // namespace engine
