#pragma once

#include "engine/core/Subsystem.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Host;

/// Fonts of the immediate-mode GUI: a Latin face, and a fallback merged in for Chinese and Japanese text.
struct ImGuiFonts {
    std::filesystem::path main = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Package fonts-droid-fallback.
    std::filesystem::path cjk = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    float size = 15.0f;
};

/// The host's immediate-mode GUI (Dear ImGui) as a subsystem. A frame of it begins after the
/// LateUpdates, so components lay out their windows in `OnGUI`; it is drawn over the scene and the UI in
/// the overlay phase. In a window it reads the platform events first and keeps from the game those it
/// wants (the mouse over one of its windows, the keyboard while a field has focus). Without a window (an
/// offscreen renderer) it sizes itself to the renderer's picture and reads the mouse events offered to
/// the host. Needs a current GL 3.3 context.
class ImGuiLayer : public Subsystem {
public:
    explicit ImGuiLayer(Host& host, ImGuiFonts fonts = {});
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// The host's layer, or null when it has none.
    static ImGuiLayer* Of(Host& host);

    /// Early in Input (before other readers), late in LateUpdate, last in GUIOverlay.
    int Order(FramePhase phase) const override;
    bool OnInputEvent(const SDL_Event& event) override;
    /// Begins the GUI frame.
    void LateUpdate(float deltaTime) override;
    /// Draws what the frame laid out.
    void RenderOverlay() override;

    /// Whether a GUI frame is open, so that widgets may be laid out now.
    bool InFrame() const;
    /// Makes sure the font atlas holds every character of `text` (UTF-8); the atlas is rebuilt before the
    /// next frame when something was missing. Characters neither font has show as '?'.
    void AddGlyphs(std::string_view text);
    /// Whether the fallback font for Chinese and Japanese text was found.
    bool HasCjkFont() const;
    /// Whether the GUI wanted the mouse or the keyboard in the last frame.
    bool WantsMouse() const;
    bool WantsKeyboard() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
