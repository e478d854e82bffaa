#pragma once

#include "engine/ui/UiAtlas.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// A glyph of one face of the chain.
struct GlyphRef {
    int face = -1;
    std::uint32_t index = 0;
    bool Found() const { return face >= 0; }
};

/// A glyph at one pixel size: its metrics in pixels (y up) and, once rasterised, its atlas place.
struct GlyphInfo {
    float advance = 0.0f;
    float bearingX = 0.0f;
    float bearingY = 0.0f;
    int width = 0;
    int height = 0;
    bool rasterised = false;
    AtlasPlacement placement;
};

/// Line metrics of the chain's first face at one pixel size.
struct LineMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
};

/// The UI's fonts through FreeType: a chain of faces tried in order for each character (by default
/// DejaVu Sans for Latin text, then Droid Sans Fallback for Chinese and Japanese), glyph metrics cached
/// per size, and glyph images rasterised once into the UI atlas when first drawn.
/// Fonts are looked for in the assets' `Fonts/` folder, then in the system font folders; a missing font
/// is reported once by name with the package that provides it.
class FontLibrary {
public:
    /// One face of the chain: its file name and the package that provides it, for the message.
    struct FontFile {
        std::string fileName;
        std::string package;
    };

    /// The default chain.
    FontLibrary();
    explicit FontLibrary(std::vector<FontFile> chain);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Where a font file is found: the assets' `Fonts/` folder first, then the system folders.
    static std::optional<std::filesystem::path> Find(const std::string& fileName);

    /// Number of faces loaded (a missing font is left out of the chain).
    int FaceCount();
    /// The first face that has `codepoint`; not found when no face has it.
    GlyphRef Resolve(char32_t codepoint);
    /// Metrics of a glyph at `pixelSize`, cached.
    GlyphInfo& Glyph(GlyphRef glyph, int pixelSize);
    /// Puts the glyph's image into `atlas` if it is not there yet.
    void Rasterise(GlyphRef glyph, int pixelSize, GlyphInfo& info, UiAtlas& atlas);
    /// Horizontal kerning between two glyphs of the same face, in pixels (0 across faces).
    float Kerning(GlyphRef left, GlyphRef right, int pixelSize);
    /// Line metrics at `pixelSize`.
    LineMetrics Lines(int pixelSize);

    /// How many glyph images have been rasterised so far.
    std::int64_t RasterisedCount() const { return rasterisedCount; }

private:
    struct Face;
    void Load();
    bool SetSize(int face, int pixelSize);

    std::vector<FontFile> chain;
    bool loaded = false;
    void* library = nullptr;
    std::vector<Face*> faces;
    std::unordered_map<char32_t, GlyphRef> resolved;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs;
    std::int64_t rasterisedCount = 0;
};

} // namespace engine
