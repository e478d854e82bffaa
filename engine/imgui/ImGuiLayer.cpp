/*
 * Runs one Dear ImGui frame inside each host frame: `LateUpdate` begins it, other code may add
 * widgets, and `RenderOverlay` ends and draws it. Input events reach the GUI first and are
 * withheld from the game while the GUI wants them. ImGui works on a global current context, so the
 * entry points that call it select their own context first. Without a working OpenGL backend no
 * frame begins, and `inFrame` tells the drawing and the destructor so. Characters beyond the base
 * set are collected at any time and enter the font atlas before the next frame.
 */
#include "engine/imgui/ImGuiLayer.h"

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/render/gl/Context.h"
#include "engine/render/gl/Device.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <system_error>

namespace engine {

namespace {

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code returns false for an unreadable path instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

// Releases always reach the game, so nothing it saw pressed stays pressed.
bool TakesFromGame(const SDL_Event& event, const ImGuiIO& io) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
        // ImGui works these flags out when a frame begins, so the answer reflects the latest
        // `NewFrame`, not the event at hand.
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

} // namespace

struct ImGuiLayer::Impl {
    Impl(Host& host, ImGuiFonts fonts) : host(host), fonts(std::move(fonts)) {}

    Host& host;
    ImGuiFonts fonts;
    ImGuiContext* context = nullptr;
    bool sdlBackend = false;
    bool glBackend = false;
    bool inFrame = false;
    bool fontsDirty = true;
    bool deviceObjectsMade = false;
    bool cjkFound = false;
    // Every character the atlas is asked to hold, and the ranges built from them (the atlas keeps
    // pointing at these while it lives).
    ImFontGlyphRangesBuilder wanted;
    ImVector<ImWchar> ranges;

    void MakeCurrent() { ImGui::SetCurrentContext(context); }

    void BuildFonts() {
        ImGuiIO& io = ImGui::GetIO();
        io.Fonts->Clear();
        // `BuildRanges` appends to its output, so the old ranges must go first; the atlas that
        // pointed at them was cleared just above.
        ranges.clear();
        wanted.BuildRanges(&ranges);
        if (FileExists(fonts.main)) {
            io.Fonts->AddFontFromFileTTF(fonts.main.c_str(), fonts.size, nullptr, ranges.Data);
        } else {
            Log::Warning("GUI font " + fonts.main.string() + " is missing (package fonts-dejavu-core); " +
                         "using the built-in pixel font");
            io.Fonts->AddFontDefault();
        }
        cjkFound = FileExists(fonts.cjk);
        if (cjkFound) {
            ImFontConfig merge;
            // Merging adds these glyphs to the font added just before, so one font covers both
            // sets; the main font therefore has to come first.
            merge.MergeMode = true;
            io.Fonts->AddFontFromFileTTF(fonts.cjk.c_str(), fonts.size, &merge, ranges.Data);
        }
        io.Fonts->Build();
        // Before the first frame the backend has no texture to replace and makes one itself in its
        // `NewFrame`. Later rebuilds must swap it, or text would be drawn from the old atlas.
        if (deviceObjectsMade) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        }
        fontsDirty = false;
    }
};

ImGuiLayer::ImGuiLayer(Host& host, ImGuiFonts fonts) : impl(std::make_unique<Impl>(host, std::move(fonts))) {
    IMGUI_CHECKVERSION();
    impl->context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing written beside the game: no window layout file, no log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();

    static const ImWchar kBaseRanges[] = {
        0x0020, 0x00FF, // Latin
        0x0100, 0x017F, // Latin Extended-A
        0x2000, 0x206F, // general punctuation
        0x3000, 0x30FF, // CJK punctuation, kana
        0xFF00, 0xFFEF, // full-width forms
        0,
    };
    // The table holds inclusive first and last pairs, ended by 0. `AddGlyphs` later adds to the
    // same set, so a rebuild keeps these characters.
    impl->wanted.AddRanges(kBaseRanges);

    // The SDL backend needs a real window with a current GL context. Otherwise `OnInputEvent` and
    // `LateUpdate` supply the mouse, picture size and frame time themselves.
    if (host.GetSubsystem<Window>() != nullptr && SDL_GL_GetCurrentWindow() != nullptr) {
        impl->sdlBackend =
            ImGui_ImplSDL2_InitForOpenGL(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext());
    }
    impl->glBackend = ImGui_ImplOpenGL3_Init(gl::ShaderVersionLine());
    if (!impl->glBackend) {
        Log::Error("The GUI could not start its OpenGL drawing; the console stays hidden");
    }
    impl->BuildFonts();
    if (!impl->cjkFound) {
        Log::Warning("Chinese and Japanese GUI text needs " + impl->fonts.cjk.string() +
                     " (package fonts-droid-fallback); without it those characters show as '?'");
    }
}

ImGuiLayer::~ImGuiLayer() {
    impl->MakeCurrent();
    // A frame may have begun without reaching `RenderOverlay`. It is closed first, then the
    // backends go, and the context last, because they still use it while shutting down.
    if (impl->inFrame) {
        ImGui::EndFrame();
    }
    if (impl->glBackend) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    if (impl->sdlBackend) {
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext(impl->context);
}

ImGuiLayer* ImGuiLayer::Of(Host& host) {
    return host.GetSubsystem<ImGuiLayer>();
}

int ImGuiLayer::Order(FramePhase phase) const {
    // Lower runs first: -100 offers events to the GUI ahead of subsystems at the default 0, while
    // 1000 begins its frame and draws its overlay after them.
    switch (phase) {
    case FramePhase::Input:
        return -100;
    case FramePhase::LateUpdate:
    case FramePhase::GUIOverlay:
        return 1000;
    default:
        return 0;
    }
}

bool ImGuiLayer::OnInputEvent(const SDL_Event& event) {
    impl->MakeCurrent();
    ImGuiIO& io = ImGui::GetIO();
    if (impl->sdlBackend) {
        ImGui_ImplSDL2_ProcessEvent(&event);
    } else {
        // Offscreen: the mouse events offered to the host, in picture pixels.
        switch (event.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // `MouseDown` has five entries, so only buttons 1 to 5, stored at 0 to 4, may index
            // it.
            if (event.button.button >= 1 && event.button.button <= 5) {
                io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                io.MouseDown[event.button.button - 1] = event.type == SDL_MOUSEBUTTONDOWN;
            }
            break;
        case SDL_MOUSEWHEEL:
            // Added up, since several wheel events can arrive before the next GUI frame uses them.
            io.MouseWheel += static_cast<float>(event.wheel.y);
            break;
        default:
            break;
        }
    }
    return TakesFromGame(event, io);
}

void ImGuiLayer::LateUpdate(float /*deltaTime*/) {
    if (!impl->glBackend) {
        return;
    }
    impl->MakeCurrent();
    // The atlas is locked while a frame is open, so new glyphs wait for this point, ahead of
    // `NewFrame`.
    if (impl->fontsDirty) {
        impl->BuildFonts();
    }
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    impl->deviceObjectsMade = true;
    if (impl->sdlBackend) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        const Renderer* renderer = impl->host.GetSubsystem<Renderer>();
        const int width = renderer != nullptr ? renderer->Width() : Screen::Width();
        const int height = renderer != nullptr ? renderer->Height() : Screen::Height();
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    }
    const float delta = Time::UnscaledDeltaTime();
    // ImGui requires a positive step, so a zero delta becomes 1/60 s. Unscaled time keeps the GUI
    // running while `TimeScale` is 0.
    io.DeltaTime = delta > 0.0f ? delta : 1.0f / 60.0f;
    ImGui::NewFrame();
    impl->inFrame = true;
}

void ImGuiLayer::RenderOverlay() {
    if (!impl->inFrame) {
        return;
    }
    impl->MakeCurrent();
    ImGui::Render();
    // `Render` has ended the frame, so the flag drops before the early return below; otherwise the
    // destructor would end it a second time.
    impl->inFrame = false;
    ImDrawData* drawData = ImGui::GetDrawData();
    if (drawData == nullptr || drawData->CmdListsCount == 0) {
        return;
    }
    Renderer* renderer = impl->host.GetSubsystem<Renderer>();
    if (renderer != nullptr) {
        renderer->BindMainTarget();
    }
    ImGui_ImplOpenGL3_RenderDrawData(drawData);
    if (renderer != nullptr) {
        // The GUI's drawing went around the device's state cache.
        renderer->Device().InvalidateState();
    }
}

bool ImGuiLayer::InFrame() const {
    return impl->inFrame;
}

void ImGuiLayer::AddGlyphs(std::string_view text) {
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        unsigned int codepoint = 0;
        const int length = ImTextCharFromUtf8(&codepoint, at, end);
        // Without progress the loop would never finish, so decoding stops here.
        if (length <= 0) {
            break;
        }
        at += length;
        if (codepoint == 0 || codepoint > IM_UNICODE_CODEPOINT_MAX) {
            continue;
        }
        // Only a new character costs a rebuild: U+00E9 is in the base ranges and changes nothing,
        // while the first U+4E2D marks the fonts dirty and repeats do not.
        if (!impl->wanted.GetBit(codepoint)) {
            impl->wanted.AddChar(static_cast<ImWchar>(codepoint));
            impl->fontsDirty = true;
        }
    }
}

bool ImGuiLayer::HasCjkFont() const {
    // Tells whether the file was there at the last `BuildFonts`, not whether it exists now.
    return impl->cjkFound;
}

bool ImGuiLayer::WantsMouse() const {
    impl->MakeCurrent();
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::WantsKeyboard() const {
    impl->MakeCurrent();
    return ImGui::GetIO().WantCaptureKeyboard;
}

} // namespace engine
