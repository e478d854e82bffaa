/*
 * Runs one frame of drawing from the scene's component lists to pixels. Each frame sorts the
 * cameras, clears the main target where needed, draws the cameras with a render texture and then
 * those without one. For each camera a view and a light are computed once and handed to the passes
 * in a fixed order. The passes share one GL device and one stats object, and procedural draws
 * queued beforehand stay queued until the last camera has used them. Screenshots are read from the
 * finished main target, just before a window presents or at the end of the frame.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/render/Batcher.h"
#include "engine/render/BlobShadows.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectsPass.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCache.h"
#include "engine/render/ProceduralPass.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderView.h"
#include "engine/render/SceneLight.h"
#include "engine/render/Window.h"
#include "engine/render/gl/ComputeShader.h"
#include "engine/render/gl/Device.h"
#include "engine/render/gl/Framebuffer.h"

#include <algorithm>
#include <chrono>

namespace engine {

// Member order matters: members are built from top to bottom, and later ones take references or
// pointers to earlier ones. The passes need `device`, `models` and `stats`, and `capture` takes
// the raw pointer of `offscreen`. Destruction runs in reverse, so the passes go before the device
// they use.
struct Renderer::Impl {
    Host& host;
    RendererOptions options;
    RenderStats stats;
    gl::Device device;
    std::unique_ptr<gl::Framebuffer> offscreen;
    gl::GpuTimer gpuTimer;
    ModelCache models{stats};
    MaterialCache materials;
    Batcher batcher{device, models, materials, stats};
    BlobShadows shadows{device};
    ProceduralPass procedurals{device};
    EffectsPass effects{device, stats};
    FrameCapture capture;
    std::vector<Camera*> cameras;
    Event<Camera&> cameraRendered;
    Event<>::Token presentToken = 0;
    std::int64_t frame = 0;
    int computeSupport = 0;

    // Null means drawing into the window, which a zero or negative width or height selects; the
    // rest of the renderer tests `offscreen` for this.
    static std::unique_ptr<gl::Framebuffer> MakeOffscreen(const RendererOptions& options) {
        if (options.width <= 0 || options.height <= 0) {
            return nullptr;
        }
        return std::make_unique<gl::Framebuffer>(gl::FramebufferDesc{
            .width = options.width, .height = options.height, .samples = options.samples, .depth = true});
    }

    Impl(Host& owner, RendererOptions rendererOptions)
        : host(owner), options(rendererOptions), offscreen(MakeOffscreen(options)), capture(offscreen.get()) {
    }

    int Width() const { return offscreen ? offscreen->Width() : Screen::Width(); }
    int Height() const { return offscreen ? offscreen->Height() : Screen::Height(); }

    void BindMain() { device.BindTarget(offscreen.get(), Width(), Height()); }

    // Draws one camera into its render texture, or into the main target when it has none. The
    // passes share the bound target, so whatever binds another one in between must bind this one
    // again.
    void DrawCamera(Camera& camera, const RenderScene& scene) {
        RenderTexture* texture = camera.TargetTexture();
        gl::Framebuffer* target = texture != nullptr ? &texture->Target() : offscreen.get();
        const int width = target != nullptr ? target->Width() : Width();
        const int height = target != nullptr ? target->Height() : Height();
        // A target without area has nothing to draw, and a zero height would divide by zero in the
        // aspect ratio of `RenderView::Of`. Such a camera is not counted in the stats.
        if (width <= 0 || height <= 0) {
            return;
        }
        device.BindTarget(target, width, height);
        switch (camera.ClearFlags()) {
        case CameraClearFlags::SolidColor: {
            const glm::vec4 background = camera.BackgroundColor();
            device.Clear(&background, true);
            break;
        }
        case CameraClearFlags::Depth:
            device.Clear(nullptr, true);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        const RenderView view = RenderView::Of(camera, width, height);
        const SceneLight light = SceneLight::Of(scene);
        // Gathering comes first because the shadow casters below are read from its candidates. The
        // list is rebuilt for each camera, and so are the shadows, which would otherwise still
        // hold the previous camera's casters.
        batcher.Gather(view, scene.MeshRenderers(), frame);
        shadows.Clear();
        for (const Batcher::Candidate& candidate : batcher.Candidates()) {
            if (candidate.renderer->CastShadows()) {
                shadows.AddCaster(*candidate.model, candidate.renderer->GetTransform());
            }
        }
        procedurals.AddShadows(view, shadows);

        // Surfaces that blend come after the opaque meshes and procedural draws, so that they mix
        // with the picture already there.
        batcher.DrawOpaque(view, light);
        procedurals.Draw(view, light);
        shadows.Draw(view);
        batcher.DrawTransparent(view);
        effects.DrawTrails(view, scene);
        effects.DrawParticles(view, scene);
        // Listeners run before the resolve below, so that what they draw over a render texture is
        // part of the image others sample.
        cameraRendered.Invoke(camera);
        if (texture != nullptr) {
            texture->Target().Resolve();
        }
        ++stats.cameras;
    }

    void Render() {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        ++frame;
        device.ResetStats();
        // Emptied in place: the model cache, the batcher and the effects hold references to this
        // object and add to it while drawing.
        stats = {};
        gpuTimer.Begin();

        const RenderScene& scene = RenderScene::Of(host);
        // Copied because the scene's list is read-only here and in no particular order. Equal
        // depths fall back to the instance id, which keeps the order steady between frames: depths
        // 1, 0, 0 with ids 3, 7, 5 draw as 5, 7, 3.
        cameras = scene.Cameras();
        std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
            return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->InstanceId() < b->InstanceId();
        });
        // Only the first camera in depth order is looked at. If it draws into a texture, the main
        // target is cleared here even when a later screen camera clears it again; if it is a
        // screen camera with a solid colour, its own clear does the job.
        BindMain();
        // The sky wherever no camera clears the picture first.
        if (cameras.empty() || cameras.front()->TargetTexture() != nullptr ||
            cameras.front()->ClearFlags() != CameraClearFlags::SolidColor) {
            device.Clear(&SkyColor, true);
        }
        // Cameras into textures first, so the screen's cameras can show what they drew.
        for (Camera* camera : cameras) {
            if (camera->TargetTexture() != nullptr) {
                DrawCamera(*camera, scene);
            }
        }
        for (Camera* camera : cameras) {
            if (camera->TargetTexture() == nullptr) {
                DrawCamera(*camera, scene);
            }
        }
        // The last camera may have left a render texture bound; whatever draws over the scene next
        // expects the main target.
        BindMain();
        procedurals.Clear();
        gpuTimer.End();
        gl::Device::CheckErrors("while drawing the scene");

        // The device counts calls, triangles and state changes itself, so these are copied over
        // once drawing is done. The other counters were added up along the way.
        const gl::DeviceStats& deviceStats = device.Stats();
        stats.drawCalls = deviceStats.drawCalls;
        stats.triangles = deviceStats.triangles;
        stats.stateChanges = deviceStats.stateChanges;
        stats.gpuMilliseconds = gpuTimer.LastMilliseconds();
        stats.cpuMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    void FinishScreenshot() { capture.WriteRequested(Width(), Height()); }
};

// With an offscreen image no present hook is registered, and `EndOfFrame` alone writes the
// requested screenshot.
Renderer::Renderer(Host& host, RendererOptions options) : impl(std::make_unique<Impl>(host, options)) {
    if (!impl->offscreen) {
        if (Window* window = host.GetSubsystem<Window>()) {
            // The window presents before later subsystems end their frame: capture just before it does.
            impl->presentToken = window->BeforePresent().Add([this] { impl->FinishScreenshot(); });
        }
    }
}

// The handler captures `this`, so it must leave the window's event before the renderer goes. A
// token of 0 means none was added, and the window is looked up again because it may no longer be
// there.
Renderer::~Renderer() {
    if (impl->presentToken != 0) {
        if (Window* window = impl->host.GetSubsystem<Window>()) {
            window->BeforePresent().Remove(impl->presentToken);
        }
    }
}

void Renderer::Render() {
    impl->Render();
}

void Renderer::EndOfFrame() {
    impl->FinishScreenshot();
}

const RenderStats& Renderer::Stats() const {
    return impl->stats;
}

gl::Device& Renderer::Device() {
    return impl->device;
}

void Renderer::BindMainTarget() {
    impl->BindMain();
}

int Renderer::Width() const {
    return impl->Width();
}

int Renderer::Height() const {
    return impl->Height();
}

void Renderer::SetSamples(int samples) {
    if (!impl->offscreen || impl->offscreen->Samples() == samples) {
        return;
    }
    // The options keep the size, so the new image differs only in its samples. `capture` holds a
    // raw pointer to the old image, which the assignment destroys, and has to be pointed at the
    // new one before its next read.
    impl->options.samples = samples;
    impl->offscreen = Impl::MakeOffscreen(impl->options);
    impl->capture.Retarget(impl->offscreen.get());
}

int Renderer::Samples() const {
    return impl->offscreen ? impl->offscreen->Samples() : 0;
}

Image Renderer::Capture() {
    return impl->capture.Read(Width(), Height());
}

void Renderer::RequestScreenshot(std::string path) {
    impl->capture.Request(std::move(path));
}

std::string Renderer::TakeScreenshotFailure() {
    return impl->capture.TakeFailure();
}

Event<Camera&>& Renderer::CameraRendered() {
    return impl->cameraRendered;
}

void Renderer::DrawProcedural(const ProceduralDraw& draw) {
    impl->procedurals.Queue(draw);
}

bool Renderer::ComputeSupported() {
    // 0 means not asked yet, 1 supported and -1 not supported: the context is queried once, and
    // the warning is logged at most once for each renderer.
    if (impl->computeSupport == 0) {
        impl->computeSupport = gl::ComputeSupported() ? 1 : -1;
        if (impl->computeSupport < 0) {
            Log::Warning(
                "This OpenGL context has no compute shaders (OpenGL 4.3 needed): the effects built on "
                "the graphics processor are off and draw nothing");
        }
    }
    return impl->computeSupport > 0;
}

std::unique_ptr<gl::ComputeShader> Renderer::CreateComputeShader(const std::string& path) {
    std::optional<std::string> source = Assets::LoadText(path + ".comp");
    if (!source) {
        throw IoError("No compute shader " + path + ".comp");
    }
    return std::make_unique<gl::ComputeShader>(path, *source);
}

// The pointer leads into the cache's own entry, so the caller must not delete it.
const Model* Renderer::GetModel(const std::string& path) {
    CachedModel* entry = impl->models.Find(path);
    return entry != nullptr ? &entry->model : nullptr;
}

void Renderer::PrepareLevels(const std::string& path) {
    impl->models.PrepareLevels(path);
}

} // namespace engine
