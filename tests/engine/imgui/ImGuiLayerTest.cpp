/*
 * Drives the GUI layer inside a headless host and checks when its frame is open, how new
 * characters reach the font atlas and what is logged when font files are absent. Start builds
 * host, renderer and layer in that order, each host->Step() then runs one frame, and the tests
 * read the outcome from the layer and from ImGui's global state.
 */
#include "../render/OffscreenGl.h"

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/imgui/ImGuiLayer.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

/// A headless host with an offscreen renderer and the GUI layer.
class ImGuiLayerTest : public OffscreenGlTest {
protected:
    void Start(ImGuiFonts fonts = {}) {
        host = std::make_unique<Host>();
        host->AddSubsystem<Renderer>(*host, RendererOptions{.width = 320, .height = 200, .samples = 1});
        layer = &host->AddSubsystem<ImGuiLayer>(*host, std::move(fonts));
    }
    void TearDown() override {
        // The host goes first, so its subsystems are destroyed before the base fixture tears down
        // what it set up.
        host.reset();
        OffscreenGlTest::TearDown();
    }

    std::unique_ptr<Host> host;
    // Borrowed from the host: set by Start and dangling once the host is reset.
    ImGuiLayer* layer = nullptr;
};

TEST_F(ImGuiLayerTest, AFrameIsOpenOnlyBetweenLateUpdateAndTheOverlay) {
    Start();
    EXPECT_FALSE(layer->InFrame());
    host->Step();
    EXPECT_FALSE(layer->InFrame()) << "the frame is drawn and closed by the end of the host's frame";
    EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 320.0f) << "sized to the offscreen picture";
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr) << "no layout file is written";
}

TEST_F(ImGuiLayerTest, AddedCharactersJoinTheAtlasBeforeTheNextFrame) {
    Start();
    host->Step();
    ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
    const ImWchar tiao = 0x8C03; // 调
    // The no-fallback lookup returns null for an absent glyph, where FindGlyph would hand back the
    // replacement character.
    EXPECT_EQ(font->FindGlyphNoFallback(tiao), nullptr);
    layer->AddGlyphs("调试器");
    host->Step();
    // Fetched again, because rebuilding the atlas can replace the ImFont behind the earlier
    // pointer.
    font = ImGui::GetIO().Fonts->Fonts[0];
    ASSERT_TRUE(layer->HasCjkFont()) << "package fonts-droid-fallback is needed";
    EXPECT_NE(font->FindGlyphNoFallback(tiao), nullptr);
    EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>('A')), nullptr);
}

TEST_F(ImGuiLayerTest, MissingFontsAreNamedWithTheirPackage) {
    Log::SetEcho(false);
    std::vector<std::string> warnings;
    const auto token = Log::MessageLogged().Add([&](LogType type, const std::string& text) {
        if (type == LogType::Warning) {
            warnings.push_back(text);
        }
    });
    Start(ImGuiFonts{.main = "/nonexistent/Main.ttf", .cjk = "/nonexistent/Cjk.ttf"});
    // The handler refers to the local vector, so it must be gone before the test returns.
    Log::MessageLogged().Remove(token);
    Log::SetEcho(true);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("fonts-dejavu-core"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("fonts-droid-fallback"), std::string::npos) << warnings[1];
    EXPECT_FALSE(layer->HasCjkFont());
    host->Step();
}

} // namespace
} // namespace engine::test
