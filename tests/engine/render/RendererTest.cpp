/*
 * Renders small scenes through the whole engine into a 64 x 64 offscreen image and checks pixels
 * and frame statistics. The fixture builds the GL context, then the host with its renderer, then a
 * camera; a test adds objects, steps the host to draw frames, and reads the captured image or the
 * stats of the last frame. Pixel checks mostly rely on the blue background: red or green in a
 * pixel, or missing blue, shows that something was drawn there. Tests that change the asset root
 * set it back at their end, because it is shared by the whole process.
 */
#include "OffscreenGl.h"
#include "ToyModel.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/LodBudget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/Framebuffer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace engine::test {
namespace {

constexpr int Size = 64;
// Pure blue has no red or green, so an uncovered pixel reads exactly 0 in red and 255 in blue.
const glm::vec4 Blue(0.0f, 0.0f, 1.0f, 1.0f);

/// A headless host with a real renderer drawing into a 64 x 64 image, and a camera at z = -4 looking
/// along +z at the origin over a blue background.
class RendererTest : public OffscreenGlTest {
protected:
    // The base class goes first because the renderer creates GL objects and needs the context in
    // place.
    void SetUp() override {
        OffscreenGlTest::SetUp();
        host = std::make_unique<Host>();
        renderer = &host->AddSubsystem<Renderer>(
            *host, RendererOptions{.width = Size, .height = Size, .samples = 4});
        SceneObject& cameraObject = host->GetScene().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetBackgroundColor(Blue);
    }
    // The reverse order of `SetUp`: the host owns the renderer, whose GL objects must be released
    // while the context still exists.
    void TearDown() override {
        host.reset();
        OffscreenGlTest::TearDown();
    }

    // The tint is the colour the tests look for. Callers may change the returned renderer before
    // the next step, for instance to swap the cube for another model.
    MeshRenderer& AddCube(const glm::vec3& position, const glm::vec4& tint, float scale = 1.0f) {
        SceneObject& cube = host->GetScene().CreateObject("Cube");
        cube.GetTransform().SetPosition(position);
        cube.GetTransform().SetLocalScale(glm::vec3(scale));
        auto& meshRenderer = cube.AddComponent<MeshRenderer>();
        meshRenderer.SetModel("#Cube");
        meshRenderer.SetTint(tint);
        // Shadows are off so that the exact draw counts below are those of the cameras' own
        // drawing.
        meshRenderer.SetCastShadows(false);
        return meshRenderer;
    }

    /// A second camera at the first one's place, drawing into `texture` over green, before the screen.
    void AddTextureCamera(RenderTexture& texture) {
        SceneObject& second = host->GetScene().CreateObject("TextureCamera");
        second.GetTransform().SetPosition({0.0f, 0.0f, -4.0f});
        auto& textureCamera = second.AddComponent<Camera>();
        // The camera gets a bare pointer, so the texture has to stay alive through each later
        // step.
        textureCamera.SetTargetTexture(&texture);
        textureCamera.SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
        textureCamera.SetDepth(5.0f);
    }

    std::unique_ptr<Host> host;
    // Both pointers refer to objects the host owns; they dangle once `TearDown` resets it.
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RendererTest, RedCubeInFrontOfBlueIsRedInTheMiddle) {
    AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    host->Step();
    const Image image = renderer->Capture();
    ASSERT_EQ(image.width, Size);
    const Rgba middle = PixelAt(image.pixels, Size, Size / 2, Size / 2);
    // Lighting shades the red, so the test asks for a clear majority of it and not for 255. The
    // corner is bare background and can be compared exactly.
    EXPECT_GT(middle.r, 150) << Describe(middle);
    EXPECT_LT(middle.g, 40) << Describe(middle);
    EXPECT_LT(middle.b, 40) << Describe(middle);
    const Rgba corner = PixelAt(image.pixels, Size, 2, 2);
    EXPECT_EQ(corner.b, 255) << Describe(corner);
    EXPECT_EQ(corner.r, 0) << Describe(corner);
}

TEST_F(RendererTest, PlusXIsToTheRightOfThePicture) {
    // The camera looks along +z, so world +x must land on the right half, as the viewport rays say.
    AddCube({1.2f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.8f);
    host->Step();
    const Image image = renderer->Capture();
    // The samples lie at a quarter and three quarters of the width, pixels 16 and 48 in the middle
    // row. The ray below uses the same 0.75, which ties picking to drawing: a mirrored projection
    // would pass one check and fail the other.
    const Rgba right = PixelAt(image.pixels, Size, Size * 3 / 4, Size / 2);
    const Rgba left = PixelAt(image.pixels, Size, Size / 4, Size / 2);
    EXPECT_GT(right.r, 150) << Describe(right);
    EXPECT_EQ(left.r, 0) << Describe(left);
    const Ray ray = camera->ViewportPointToRay({0.75f, 0.5f, 0.0f});
    EXPECT_GT(ray.direction.x, 0.0f);
}

TEST_F(RendererTest, InstancingDrawsManyObjectsWithOneCall) {
    for (int i = 0; i < 50; ++i) {
        // Ten columns by five rows: x runs from -1.35 to 1.35 and y from -0.6 to 0.6. A spacing of
        // 0.3 keeps the cubes of size 0.2 apart and all of them in view, so culling takes none
        // from the count.
        AddCube({static_cast<float>(i % 10) * 0.3f - 1.35f, static_cast<float>(i / 10) * 0.3f - 0.6f, 0.0f},
                {1.0f, 1.0f, 0.0f, 1.0f}, 0.2f);
    }
    host->Step();
    const RenderStats& stats = renderer->Stats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.batches, 1);
    EXPECT_EQ(stats.instances, 50);
    // A cube has six faces of two triangles, so 50 cubes make 600.
    EXPECT_EQ(stats.triangles, 50 * 12);

    // Another tint is per instance data: still one draw.
    AddCube({0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, 0.2f);
    host->Step();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    // 51 and not 101: the stats cover one frame and start again with the next.
    EXPECT_EQ(renderer->Stats().instances, 51);
}

TEST_F(RendererTest, HiddenAndMaskedRenderersAreNotDrawn) {
    MeshRenderer& hidden = AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    hidden.SetVisible(false);
    MeshRenderer& otherLayer = AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    otherLayer.GetSceneObject().SetLayer(5);
    // The mask has every bit set but bit 5, the layer of the second cube. Both cubes sit at the
    // centre, so a blue middle pixel shows that neither got through.
    camera->SetCullingMask(~(1u << 5));
    host->Step();
    EXPECT_EQ(renderer->Stats().drawCalls, 0);
    const Rgba middle = PixelAt(renderer->Capture().pixels, Size, Size / 2, Size / 2);
    EXPECT_EQ(middle.b, 255) << Describe(middle);
}

TEST_F(RendererTest, ObjectsOutsideTheViewAreNotDrawn) {
    AddCube({0.0f, 0.0f, -8.0f}, {1.0f, 0.0f, 0.0f, 1.0f}); // behind the camera
    AddCube({30.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}); // far to the right
    host->Step();
    EXPECT_EQ(renderer->Stats().instances, 0);
    // A cube in view brings the count to 1, so the zero above came from culling and not from a
    // scene that draws nothing.
    AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    host->Step();
    EXPECT_EQ(renderer->Stats().instances, 1);
}

TEST_F(RendererTest, CrowdsOfSmallModelsUseCoarserMeshesInTheSameFewDraws) {
    // A detailed sphere, tiny on screen: one alone keeps its detail, a crowd of them goes coarse.
    const auto addBall = [&](float x) {
        // At z = 40 the ball is 44 units from the camera and only half size, so it covers very few
        // pixels.
        MeshRenderer& ball = AddCube({x, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.5f);
        ball.SetModel("#Sphere");
        return &ball;
    };
    addBall(0.0f);
    host->Step(2);
    const std::int64_t oneBall = renderer->Stats().triangles;
    // The lone ball draws its full triangle count, which makes it the yardstick for the crowd.
    EXPECT_EQ(oneBall, renderer->GetModel("#Sphere")->TriangleCount());
    for (int i = 1; i < 20; ++i) {
        // Five places from -1.2 to 1.2, used again and again; overlapping balls still count as
        // separate instances.
        addBall(static_cast<float>(i % 5) * 0.6f - 1.2f);
    }
    host->Step(2);
    EXPECT_EQ(renderer->Stats().instances, 20);
    // Twenty balls at full detail would draw 20 * oneBall; the crowd has to stay under 15 *
    // oneBall.
    EXPECT_LT(renderer->Stats().triangles, oneBall * 20 * 3 / 4);
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(RendererTest, OverTheTriangleBudgetACrowdGoesCoarserUntilItFitsAndKeepsEveryInstance) {
    // Small detailed spheres spread over the view, more than the budget holds at their own levels.
    constexpr int Columns = 25;
    constexpr int Rows = 20;
    for (int i = 0; i < Columns * Rows; ++i) {
        // Integer division inside the brackets centres the grid: columns 0 to 24 minus 12 give x
        // from -6 to 6, and rows 0 to 19 minus 10 give y from -5 to 4.5. That is 500 spheres, 14
        // units from the camera.
        const float x = static_cast<float>(i % Columns - Columns / 2) * 0.5f;
        const float y = static_cast<float>(i / Columns - Rows / 2) * 0.5f;
        AddCube({x, y, 10.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f).SetModel("#Sphere");
    }
    host->Step(2);
    const RenderStats& stats = renderer->Stats();
    EXPECT_EQ(stats.instances, Columns * Rows);
    EXPECT_LE(stats.triangles, RenderTriangleBudget);
    // It stops as soon as the frame fits: within one instance's saving of the budget.
    EXPECT_GT(stats.triangles, RenderTriangleBudget - renderer->GetModel("#Sphere")->TriangleCount());
    EXPECT_LE(stats.drawCalls, 3) << "a few levels of detail, one draw each";
    // The coarse spheres still dot the middle of the picture in their colour.
    const Image image = renderer->Capture();
    int red = 0;
    for (int y = Size / 2 - 8; y < Size / 2 + 8; ++y) {
        for (int x = Size / 2 - 8; x < Size / 2 + 8; ++x) {
            const Rgba pixel = PixelAt(image.pixels, Size, x, y);
            // Thin dots are blended with the blue behind them, so a pixel counts as red when red
            // merely outweighs blue. The window is 16 x 16 = 256 pixels, and more than 64 of them
            // must qualify.
            red += pixel.r > pixel.b ? 1 : 0;
        }
    }
    EXPECT_GT(red, 16 * 16 / 4) << "dots about two pixels wide, half a pixel apart";
}

TEST_F(RendererTest, ACrowdOfAThousandBalloonsOfTheSixKindsFitsTheTriangleBudgetWithLevelsMadeAhead) {
    constexpr std::array<const char*, 6> Kinds = {"Models/BalloonRound.glb", "Models/BalloonDog.glb",
                                                  "Models/BalloonUnicorn.glb", "Models/BalloonSquid.glb",
                                                  "Models/BalloonPoppy.glb", "Models/BalloonCrab.glb"};
    constexpr int Columns = 40;
    constexpr int Rows = 25;
    for (int i = 0; i < Columns * Rows; ++i) {
        const float x = static_cast<float>(i % Columns - Columns / 2) * 0.6f;
        const float y = static_cast<float>(i / Columns - Rows / 2) * 0.6f;
        // The remainder deals the six kinds out in turn, so the 1000 balloons hold 166 or 167 of
        // each, spread evenly over the picture.
        AddCube({x, y, 30.0f}, glm::vec4(1.0f)).SetModel(Kinds[static_cast<std::size_t>(i) % Kinds.size()]);
    }
    // Five kinds have their levels made ahead; the last one's are made on the frame that needs them.
    for (std::size_t kind = 0; kind + 1 < Kinds.size(); ++kind) {
        // The loop stops one short of the end, leaving the crab unprepared on purpose.
        renderer->PrepareLevels(Kinds[kind]);
    }
    int levelsMade = 0;
    for (int frame = 0; frame < 3; ++frame) {
        host->Step();
        // Added up over the frames because the stats hold one frame's figure, and the levels may
        // be needed on different frames.
        levelsMade += renderer->Stats().levelsMade;
    }
    EXPECT_GT(levelsMade, 0);
    // One kind has at most LodCount - 1 coarser levels, since level 0 is the model itself. The
    // lower bound of one shows that the crowd really needed coarser levels and that making them on
    // demand still works.
    EXPECT_LT(levelsMade, LodCount) << "only the unprepared kind's levels are made mid-run";
    const RenderStats& stats = renderer->Stats();
    // A model with several parts counts once per part, so 1000 is the least that can come out,
    // even after the budget has coarsened the meshes.
    EXPECT_GE(stats.instances, Columns * Rows) << "every balloon drawn, one instance per part or more";
    EXPECT_LE(stats.triangles, RenderTriangleBudget);
}

TEST_F(RendererTest, AMaterialLitPerVertexLooksLikeTheSameLitPerPixelOnAFlatFace) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pop-render-lighting-assets";
    std::filesystem::create_directories(root / "Materials");
    // The shared settings are kept without braces, so the two files differ only in the lighting
    // key.
    const std::string flat =
        R"("shader": "Lit", "color": [0.3, 0.8, 0.3, 1], "specular": 0.05, "shininess": 8)";
    std::ofstream(root / "Materials" / "FlatPixel.json") << "{" << flat << "}";
    std::ofstream(root / "Materials" / "FlatVertex.json") << "{" << flat << R"(, "lighting": "vertex"})";
    Assets::SetRoot(root);
    MeshRenderer& cube = AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // The same cube is drawn with each material, so position and light are equal and the
    // difference comes from the lighting mode alone.
    const auto middleWith = [&](const char* material) {
        cube.SetMaterial(material);
        host->Step();
        return PixelAt(renderer->Capture().pixels, Size, Size / 2, Size / 2);
    };
    const Rgba perPixel = middleWith("FlatPixel");
    const Rgba perVertex = middleWith("FlatVertex");
    EXPECT_GT(perPixel.g, 120) << Describe(perPixel);
    // On a flat face the light hardly varies, so values interpolated from the corners come close
    // to those worked out per pixel. The slight highlight still shifts a little, hence the
    // tolerance of 6 in 255.
    EXPECT_NEAR(perVertex.r, perPixel.r, 6) << Describe(perVertex) << " against " << Describe(perPixel);
    EXPECT_NEAR(perVertex.g, perPixel.g, 6) << Describe(perVertex) << " against " << Describe(perPixel);
    EXPECT_NEAR(perVertex.b, perPixel.b, 6) << Describe(perVertex) << " against " << Describe(perPixel);
    // An empty path drops the temporary root, so that later tests find the shipped assets again.
    Assets::SetRoot({});
}

TEST_F(RendererTest, TheAnimatorsStatePlaysTheModelsClipOfThatName) {
    // The toy's arm is a triangle in its +x/+y quadrant; "Wave" turns it a quarter turn about z, into -x/+y.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "pop-render-toy-assets";
    WriteToyModel(root / "Models" / "Toy.glb");
    Assets::SetRoot(root);
    SceneObject& toy = host->GetScene().CreateObject("Toy");
    // The arm's joint is 2 units up in the toy, so moving the toy down by 2 brings the joint to
    // the centre of the picture.
    toy.GetTransform().SetPosition({0.0f, -2.0f, 0.0f}); // the arm's joint at the origin
    toy.GetTransform().SetRotation(
        glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))); // its front to the camera
    auto& meshRenderer = toy.AddComponent<MeshRenderer>();
    meshRenderer.SetModel("Models/Toy.glb");
    meshRenderer.SetCastShadows(false);
    auto& animator = toy.AddComponent<Animator>();
    // The toy has no clip called Rest, so this state leaves the model in its rest pose; Wave
    // matches a clip by name.
    animator.AddState("Rest", 1.0f, true);
    animator.AddState("Wave", 1.0f, false);

    // Turned about y, the toy's +x lies at world -x, which the camera (looking along +z) shows on the left.
    const auto coveredAt = [&](float viewportX) {
        // Row 64 * 2 / 5 = 25 lies above the middle row 32, on the arm's +y side. Viewport 0.4 and
        // 0.6 become columns 25 and 38, one on each side of the joint.
        const Rgba pixel =
            PixelAt(renderer->Capture().pixels, Size, static_cast<int>(viewportX * Size), Size * 2 / 5);
        // The background has blue 255 and the toy's orange has none, so a clear drop in blue means
        // the arm covers the pixel.
        return pixel.b < 200;
    };
    host->Step();
    EXPECT_TRUE(coveredAt(0.4f)) << "at rest the arm points left on screen";
    EXPECT_FALSE(coveredAt(0.6f));
    animator.Play("Wave");
    // Fifty steps carry the wave to its turned pose. The arm's -x side, mirrored by the half turn
    // about y, then shows on the right.
    host->Step(50);
    EXPECT_FALSE(coveredAt(0.4f));
    EXPECT_TRUE(coveredAt(0.6f)) << "after the wave the arm points right on screen";
    Assets::SetRoot({});
}

TEST_F(RendererTest, HitFlashTurnsTheModelToTheFlashColour) {
    MeshRenderer& cube = AddCube({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    // The cube is blue, so red and green in the middle can come only from the white flash. Its
    // duration of 10 is far longer than the one step drawn.
    cube.Flash(10.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    host->Step();
    const Rgba middle = PixelAt(renderer->Capture().pixels, Size, Size / 2, Size / 2);
    EXPECT_GT(middle.r, 200) << Describe(middle);
    EXPECT_GT(middle.g, 200) << Describe(middle);
}

TEST_F(RendererTest, CameraRendersIntoATextureBeforeTheScreen) {
    RenderTexture texture(32, 32);
    AddTextureCamera(texture);
    host->Step();
    ASSERT_NE(texture.ColorTexture(), nullptr);
    // The scene holds no objects, so each target shows its own camera's background: green in the
    // texture, blue on the screen.
    EXPECT_EQ(renderer->Stats().cameras, 2);
    const std::vector<std::uint8_t> pixels = texture.Target().ReadPixels();
    const Rgba inTexture = PixelAt(pixels, 32, 16, 16);
    EXPECT_EQ(inTexture.g, 255) << Describe(inTexture);
    const Rgba onScreen = PixelAt(renderer->Capture().pixels, Size, Size / 2, Size / 2);
    EXPECT_EQ(onScreen.b, 255) << Describe(onScreen);
}

// Each camera of a frame draws every batch it sees, not only the first camera to reach the batch.
TEST_F(RendererTest, TwoCamerasOfOneFrameBothDrawTheSameCube) {
    AddCube({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    RenderTexture texture(32, 32);
    AddTextureCamera(texture);
    host->Step();
    const Rgba inTexture = PixelAt(texture.Target().ReadPixels(), 32, 16, 16);
    // Missing the cube would leave green here and blue on the screen, both without red, so each
    // check fails on its own if that camera skips the batch.
    EXPECT_GT(inTexture.r, 150) << "the camera into the texture: " << Describe(inTexture);
    const Rgba onScreen = PixelAt(renderer->Capture().pixels, Size, Size / 2, Size / 2);
    EXPECT_GT(onScreen.r, 150) << "the screen's camera: " << Describe(onScreen);
}

TEST_F(RendererTest, ParticlesAndTrailsDrawOneCallEach) {
    SceneObject& pop = host->GetScene().CreateObject("Pop");
    auto& particles = pop.AddComponent<ParticleSystem>();
    particles.SetBurstCount(30);
    particles.SetStartLifetime(5.0f);
    particles.SetStartSpeed(0.5f);
    // Start and end colours are equal, and the lifetime of 5 outlasts the ten steps, so all 30
    // particles are still there, unfaded, when the frame is read.
    particles.SetColorOverLife({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    particles.Play();
    SceneObject& dagger = host->GetScene().CreateObject("Dagger");
    auto& trail = dagger.AddComponent<TrailRenderer>();
    trail.SetTime(1.0f);
    trail.SetWidth(0.3f, 0.3f);
    trail.SetColor({1.0f, 1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
    for (int frame = 0; frame < 10; ++frame) {
        // One step per position lets the trail record the movement, from x = -1 to 0.8. At y = -1
        // it passes below the centre, so its yellow cannot be taken for particles in the middle
        // pixel.
        dagger.GetTransform().SetPosition({-1.0f + 0.2f * static_cast<float>(frame), -1.0f, 0.0f});
        host->Step();
    }
    // There are no meshes in this scene: one call draws all the particles and one the trail.
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_EQ(renderer->Stats().particles, 30);
    const Image image = renderer->Capture();
    const Rgba middle = PixelAt(image.pixels, Size, Size / 2, Size / 2);
    EXPECT_GT(middle.r, 100) << "particles at the centre: " << Describe(middle);
}

} // namespace
} // namespace engine::test
