/*
 * Measures the processor cost of one UI frame without a window or GL. BuildScreen lays out a fixed
 * grid of widgets and labels, a few warm-up steps fill the glyph cache, and the timed frames then
 * run on a screen whose content no longer changes.
 */
#include "HostFrames.h"
#include "app/common/AllocationCounter.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteBorders.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UiImage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Latin, Chinese and Japanese strings, so the font code has to serve several scripts on one
// screen.
const char* const Words[] = {"Score", "升级！", "レベル", "Coins", "Wave 3", "继续", "スキル", "Best 12.5K"};

/// A canvas of 200 widgets (sliced panels and buttons, icons, bars) and 50 labels in three languages,
/// all from the UI atlas.
void BuildScreen(engine::Host& host) {
    const auto sprites = engine::Sprite::LoadAll("Atlas/UI");
    const auto borders = engine::LoadSpriteBorders("Atlas/UI");
    engine::SceneObject& canvasObject = host.GetScene().CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject& object = host.GetScene().CreateObject("Widget", &canvasObject.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Ten columns and twenty rows: widget 57 is in column 7 and row 5, which gives (756, 480).
        rect.Place({0, 0}, {120, 80},
                   {static_cast<float>(i % 10) * 108.0f, static_cast<float>(i / 10) * 96.0f});
        auto& image = object.AddComponent<engine::UiImage>();
        // The modulo needs at least one sprite in the atlas.
        const auto& sprite = sprites[static_cast<std::size_t>(i) % sprites.size()];
        image.SetSprite(sprite);
        // Sprites without a border entry keep the image's default type.
        if (auto border = borders.find(sprite->Name()); border != borders.end()) {
            image.SetType(i % 3 == 0 ? engine::ImageType::Filled : engine::ImageType::Sliced);
            image.SetBorder(border->second);
            image.SetFillAmount(0.7f);
        }
        if (i % 4 == 0) {
            object.AddComponent<engine::Button>();
        }
        // Picks i = 1, 5, ... 197, which makes 50 labels; buttons sit on multiples of 4, so no
        // button carries a label.
        if (i % 4 == 1 && i / 4 < 50) {
            engine::SceneObject& label = host.GetScene().CreateObject("Label", &object.GetTransform());
            label.AddComponent<engine::RectTransform>().Stretch();
            auto& text = label.AddComponent<engine::Text>();
            text.SetText(Words[(i / 4) % 8]);
            text.SetFontSize(28);
            // Outlines every second label, which are the ones showing words 0, 2, 4 and 6.
            if (i % 8 == 1) {
                text.SetOutline({0, 0, 0, 1}, 2);
            }
        }
    }
}

// One headless frame of that screen: pointer input, layout and the draw list (what the GL back end
// uploads and draws), with glyphs rasterised once during warm-up.
void BM_UiFrame(benchmark::State& state) {
    engine::Screen::SetSize(1080, 1920);
    engine::Host host;
    BuildScreen(host);
    engine::UISystem& ui = engine::UISystem::Current();
    // Nothing is drawn on a headless host, so the list has to be asked for.
    ui.SetAlwaysBuildDrawList(true);
    host.Step(5);
    // Taken after the warm-up, so the difference reported below shows whether timed frames still
    // rasterise glyphs.
    const auto glyphsBefore = ui.Fonts().RasterisedCount();
    bench::RunHostFrames(state, host);
    state.counters["draws"] = static_cast<double>(ui.LastDrawList().Commands().size());
    state.counters["triangles"] = static_cast<double>(ui.LastDrawList().Indices().size() / 3);
    state.counters["glyphs rasterised/run"] =
        static_cast<double>(ui.Fonts().RasterisedCount() - glyphsBefore);
    state.counters["glyphs"] = static_cast<double>(glyphsBefore);
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMicrosecond);

} // namespace
