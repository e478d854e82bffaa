/*
 * Turns characters into glyph references, pixel metrics and atlas images through FreeType.
 * Resolve, FaceCount and Lines open the font chain on first use, while Glyph, Rasterise and
 * Kerning index the open faces directly and so need references that came from Resolve. A caller
 * resolves a codepoint, fetches its cached metrics, then hands that same entry to Rasterise, which
 * fills in its atlas placement. One FreeType face serves every pixel size of a font, so SetSize
 * runs before any sized data is read.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdlib>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

// An open FreeType face with the pixel size last selected on it; 0 means no size has been selected
// yet.
struct FontLibrary::Face {
    FT_Face face = nullptr;
    int pixelSize = 0;
};

namespace {

// Packs face, glyph index and size into one cache key: the size in the low 16 bits, the index in
// the next 32, the face on top. Face 1, index 5 at 20 pixels gives 1 << 48 plus 5 * 65536 + 20. A
// glyph that was not found has face -1, which fills the top bits, so all missing characters of one
// size share an entry.
std::uint64_t GlyphKey(GlyphRef glyph, int pixelSize) {
    return (static_cast<std::uint64_t>(glyph.face) << 48) | (static_cast<std::uint64_t>(glyph.index) << 16) |
           static_cast<std::uint64_t>(pixelSize & 0xFFFF);
}

} // namespace

FontLibrary::FontLibrary()
    : FontLibrary(
          {{"DejaVuSans.ttf", "fonts-dejavu-core"}, {"DroidSansFallbackFull.ttf", "fonts-droid-fallback"}}) {}

FontLibrary::FontLibrary(std::vector<FontFile> chain) : chain(std::move(chain)) {
    glyphs.reserve(1024);
    resolved.reserve(1024);
}

FontLibrary::~FontLibrary() {
    // Faces must go before the library: FT_Done_FreeType also destroys the faces still open in it,
    // and closing them afterwards would free them twice.
    for (Face* face : faces) {
        FT_Done_Face(face->face);
        delete face;
    }
    if (library != nullptr) {
        FT_Done_FreeType(static_cast<FT_Library>(library));
    }
}

std::optional<std::filesystem::path> FontLibrary::Find(const std::string& fileName) {
    std::vector<std::filesystem::path> folders = {Assets::Root() / "Fonts"};
    if (const char* home = std::getenv("HOME")) {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
    }
    // Folders are not searched recursively, so the font subfolders are listed by themselves. The
    // first folder holding the file wins.
    for (const char* system : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/droid",
                               "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
        folders.emplace_back(system);
    }
    for (const auto& folder : folders) {
        std::error_code error;
        const auto candidate = folder / fileName;
        // The error_code overload reports an absent or unreadable folder as false instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

void FontLibrary::Load() {
    // Set before anything can fail, so a failed start or a missing font is logged once and not
    // retried on every lookup.
    loaded = true;
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) {
        Log::Error("FreeType cannot start: no text will be drawn");
        return;
    }
    library = ft;
    for (const FontFile& file : chain) {
        const auto path = Find(file.fileName);
        if (!path) {
            Log::Error("Font " + file.fileName + " is missing: put it in assets/Fonts/ or install " +
                       file.package);
            continue;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(ft, path->string().c_str(), 0, &face) != 0) {
            Log::Error("Font " + path->string() + " cannot be read");
            continue;
        }
        // A skipped font leaves no gap, so GlyphRef::face is an index into faces, not into chain.
        faces.push_back(new Face{face, 0});
    }
}

int FontLibrary::FaceCount() {
    if (!loaded) {
        Load();
    }
    return static_cast<int>(faces.size());
}

GlyphRef FontLibrary::Resolve(char32_t codepoint) {
    if (auto found = resolved.find(codepoint); found != resolved.end()) {
        return found->second;
    }
    if (!loaded) {
        Load();
    }
    GlyphRef result;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // FreeType returns index 0 when a face lacks the character, which passes the search on to
        // the next face.
        if (const FT_UInt index = FT_Get_Char_Index(faces[i]->face, codepoint); index != 0) {
            result = {static_cast<int>(i), index};
            break;
        }
    }
    // Misses are stored too, so an unsupported character does not search the whole chain again.
    resolved.emplace(codepoint, result);
    return result;
}

// Selects a size on a face, skipping the FreeType call when it is already current. The face index
// must be valid; the width of 0 passed below means "same as the height".
bool FontLibrary::SetSize(int face, int pixelSize) {
    Face& f = *faces[static_cast<std::size_t>(face)];
    if (f.pixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
            return false;
        }
        f.pixelSize = pixelSize;
    }
    return true;
}

// The reference stays valid as the cache grows, since unordered_map does not move its elements on
// a rehash. A glyph that cannot be loaded is cached with zero metrics.
GlyphInfo& FontLibrary::Glyph(GlyphRef glyph, int pixelSize) {
    const std::uint64_t key = GlyphKey(glyph, pixelSize);
    if (auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    GlyphInfo info;
    if (glyph.Found() && SetSize(glyph.face, pixelSize)) {
        FT_Face face = faces[static_cast<std::size_t>(glyph.face)]->face;
        if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) == 0) {
            const FT_Glyph_Metrics& m = face->glyph->metrics;
            // FreeType metrics are in 1/64 pixel: an advance of 832 is 13 pixels. The box is
            // rounded up so that it covers partial pixels: a width of 421 is 6.58, stored as 7.
            info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
            info.bearingX = static_cast<float>(m.horiBearingX) / 64.0f;
            info.bearingY = static_cast<float>(m.horiBearingY) / 64.0f;
            info.width = static_cast<int>(std::ceil(static_cast<float>(m.width) / 64.0f));
            info.height = static_cast<int>(std::ceil(static_cast<float>(m.height) / 64.0f));
        }
    }
    return glyphs.emplace(key, info).first->second;
}

// The info must be the cache entry for this same glyph and size, because its metrics are
// overwritten here.
void FontLibrary::Rasterise(GlyphRef glyph, int pixelSize, GlyphInfo& info, UiAtlas& atlas) {
    if (info.rasterised || !glyph.Found() || !SetSize(glyph.face, pixelSize)) {
        return;
    }
    // Marked before rendering, so a glyph that fails to render is not tried again on each draw.
    info.rasterised = true;
    FT_Face face = faces[static_cast<std::size_t>(glyph.face)]->face;
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER) != 0) {
        return;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A blank glyph such as a space gets an empty box and no atlas place, but keeps its advance.
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        info.width = 0;
        info.height = 0;
        return;
    }
    // The rendered bitmap is what gets drawn, so its box replaces the outline metrics.
    info.width = static_cast<int>(bitmap.width);
    info.height = static_cast<int>(bitmap.rows);
    info.bearingX = static_cast<float>(face->glyph->bitmap_left);
    info.bearingY = static_cast<float>(face->glyph->bitmap_top);
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(info.width) * info.height);
    for (int row = 0; row < info.height; ++row) {
        // The bitmap's rows may be padded, so they are stepped by pitch and copied into tightly
        // packed rows for the atlas.
        const std::uint8_t* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        std::copy(src, src + info.width, packed.begin() + static_cast<std::ptrdiff_t>(row) * info.width);
    }
    info.placement = atlas.AddCoverage(info.width, info.height, packed.data());
    ++rasterisedCount;
}

float FontLibrary::Kerning(GlyphRef left, GlyphRef right, int pixelSize) {
    // With the left glyph found and the faces equal, the right one is found as well.
    if (!left.Found() || left.face != right.face) {
        return 0.0f;
    }
    FT_Face face = faces[static_cast<std::size_t>(left.face)]->face;
    if (!FT_HAS_KERNING(face) || !SetSize(left.face, pixelSize)) {
        return 0.0f;
    }
    FT_Vector delta{};
    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0.0f;
    }
    return static_cast<float>(delta.x) / 64.0f;
}

LineMetrics FontLibrary::Lines(int pixelSize) {
    if (!loaded) {
        Load();
    }
    if (faces.empty() || !SetSize(0, pixelSize)) {
        // Without a usable face the metrics are estimated from the size: 20 pixels gives 16 above
        // the baseline, 4 below and a line height of 20.
        return {pixelSize * 0.8f, -pixelSize * 0.2f, static_cast<float>(pixelSize)};
    }
    const FT_Size_Metrics& m = faces[0]->face->size->metrics;
    return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
            static_cast<float>(m.height) / 64.0f};
}

} // namespace engine
