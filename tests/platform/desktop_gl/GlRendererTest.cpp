// Renders small scenes offscreen and checks the read-back pixels. The offscreen video driver
// gives a real GL 3.3 context without a display; where none can be made the tests skip.

#include "platform/desktop/gl/GlRenderer.h"
#include "platform/desktop/gl/Screenshot.h"

#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/WorldText.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using namespace engine;

namespace {

// The tests sample fixed pixel offsets from the centre, such as 32 columns to either side, so
// changing this size or the camera's view moves shapes away from the sampled points.
constexpr int kWidth = 180;
constexpr int kHeight = 320;
constexpr Color kSky{0.2f, 0.6f, 0.9f, 1.0f};

// Gives each test a fresh scene, a camera at the origin and a renderer on a hidden window. A test
// adds shapes, calls Frame() and looks at single pixels of the image it returns. GoogleTest calls
// TearDown even after SetUp has skipped, so the window, the context and the renderer may each be
// missing there.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 leaves a driver already chosen in the environment in force.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no video driver, so no GL context (" << SDL_GetError() << ")";
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        _window = SDL_CreateWindow("render test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (!_context) GTEST_SKIP() << "no GL 3.3 core context could be made (" << SDL_GetError() << ")";
        // Built only now because the renderer needs a current context; the optional stays empty in
        // a test that skips earlier.
        ASSERT_TRUE(renderer.emplace().Initialize());
        // These values are shared by the whole process. They are reset before and after each test,
        // so a desaturation set by one cannot grey the next.
        ShaderGlobals::Reset();

        // Looking along +z from the origin; a plain sky, no fog unless a test asks.
        GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->skyTopColor = kSky;
        camera->skyBottomColor = kSky;
        camera->fogEnabled = false;
    }

    void TearDown() override {
        // The renderer's GL objects go while the context is still current.
        renderer.reset();
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ShaderGlobals::Reset();
    }

    // Every call makes its own material, so a test may change one shape's material without
    // touching the others. Shapes are unlit unless asked, which lets a test expect the exact
    // colour it passed in.
    MeshRenderer& Add(std::shared_ptr<const Mesh> mesh, Color color, glm::vec3 position, glm::vec3 scale = glm::vec3(1),
                      bool unlit = true) {
        auto material = Material::Create(color);
        material->unlit = unlit;
        GameObject& o = scene.CreateGameObject("Shape");
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<MeshRenderer>(std::move(mesh), material);
    }

    // One simulated frame of a 60th of a second, drawn and read back at once. Calling it again in
    // the same test goes on from the scene's current state.
    platform::Screenshot::Image Frame() {
        scene.Step(1.0f / 60.0f);
        renderer->Render(scene, kWidth, kHeight);
        return platform::Screenshot::Capture(kWidth, kHeight);
    }

    // The pixel a world point lands on (the image counts rows from the top).
    Color PixelAt(const platform::Screenshot::Image& image, const glm::vec3& world) const {
        // Screen y counts from the bottom, so it is flipped: y 0 becomes row 319. The point has to
        // be on screen, as nothing here clamps it.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }

    // Alpha is left out of the comparison.
    static void ExpectColor(const Color& actual, const Color& expected, float tolerance, const std::string& where) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    }

    Scene scene;
    Camera* camera = nullptr;
    std::optional<platform::GlRenderer> renderer;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
};

TEST_F(GlRendererTest, ShapesShowTheirColoursOverTheSky) {
    Add(Meshes::Box(), {1, 0, 0, 1}, {-1.2f, 0, 6});
    Add(Meshes::Sphere(), {0, 1, 0, 1}, {1.2f, 0, 6});
    const auto image = Frame();
    // The box left of the centre, the sphere right of it, sky at the corners.
    ExpectColor(image.At(kWidth / 2 - 32, kHeight / 2), {1, 0, 0, 1}, 0.02f, "box");
    ExpectColor(image.At(kWidth / 2 + 32, kHeight / 2), {0, 1, 0, 1}, 0.02f, "sphere");
    ExpectColor(image.At(2, 2), kSky, 0.02f, "top-left sky");
    ExpectColor(image.At(kWidth - 3, kHeight - 3), kSky, 0.02f, "bottom-right sky");
}

TEST_F(GlRendererTest, LitFacesAreShadedByTheirTurnToTheSun) {
    GameObject& sun = scene.CreateGameObject("Sun");
    sun.transform().SetRotation(Transform::LookRotation({0, 0, 1}));  // shining straight ahead
    Light& light = sun.AddComponent<Light>();
    light.color = Color::White();
    // Half sun and half ambient keep the sum below 1, so clipping at white cannot hide a wrong
    // share of either.
    light.intensity = 0.5f;
    light.ambientColor = {0.5f, 0.5f, 0.5f, 1.0f};
    // A box turned 45° about y: its left face half towards the light, the right the same.
    MeshRenderer& box = Add(Meshes::Box(), Color::White(), {0, 0, 5}, glm::vec3(2), false);
    box.transform().SetEulerAngles({0, 45, 0});
    const auto image = Frame();
    const Color left = image.At(kWidth / 2 - 12, kHeight / 2);
    const Color right = image.At(kWidth / 2 + 12, kHeight / 2);
    // Ambient is slightly stronger from above; sides get 0.85 of it plus cos 45° of the sun.
    const float expected = 0.5f * 0.85f + 0.5f * 0.7071f;
    // 0.425 from the ambient and 0.354 from the sun make about 0.779. Both faces must show it, as
    // the light comes in midway between them.
    EXPECT_NEAR(left.r, expected, 0.03f);
    EXPECT_NEAR(right.r, expected, 0.03f);
}

TEST_F(GlRendererTest, IdenticalShapesDrawInOneCallWhateverTheirOverrides) {
    auto material = Material::Create({0.8f, 0.6f, 0.2f, 1.0f});
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.CreateGameObject("Crate");
        // A 10 × 10 grid: the remainder picks the column, the whole division the row, and 4.5
        // centres both, so positions run from -2.25 to 2.25. Boxes 0.3 wide at a spacing of 0.5 do
        // not touch.
        o.transform().SetPosition({(i % 10 - 4.5f) * 0.5f, (i / 10 - 4.5f) * 0.5f, 12});
        o.transform().SetLocalScale(glm::vec3(0.3f));
        MeshRenderer& r = o.AddComponent<MeshRenderer>(Meshes::Box(), material);
        // 34 of the 100 boxes differ in colour from the rest. The colour therefore has to travel
        // with each instance, or the batch would break up and the count of draws below would rise.
        if (i % 3 == 0) r.SetColorOverride(Color::White());
    }
    Frame();
    const platform::GlRenderStats& stats = renderer->lastStats();
    EXPECT_EQ(stats.drawCalls, 2) << "one instanced draw and the sky";
    EXPECT_EQ(stats.instances, 100);
}

TEST_F(GlRendererTest, ColourOverrideFlashesOneRendererOnly) {
    // Both boxes use this one material, so an override written into it would show on the second
    // box too.
    auto shared = Material::Create({0.3f, 0.1f, 0.5f, 1.0f});
    shared->unlit = true;
    GameObject& a = scene.CreateGameObject("Hit");
    a.transform().SetPosition({-1.2f, 0, 6});
    a.AddComponent<MeshRenderer>(Meshes::Box(), shared).SetColorOverride(Color::White());
    GameObject& b = scene.CreateGameObject("Other");
    b.transform().SetPosition({1.2f, 0, 6});
    b.AddComponent<MeshRenderer>(Meshes::Box(), shared);
    const auto image = Frame();
    ExpectColor(image.At(kWidth / 2 - 32, kHeight / 2), Color::White(), 0.02f, "flashed");
    ExpectColor(image.At(kWidth / 2 + 32, kHeight / 2), shared->color, 0.02f, "not flashed");
}

TEST_F(GlRendererTest, FogFadesDistantShapesIntoItsColour) {
    camera->fogEnabled = true;
    camera->fogStartDistance = 10.0f;
    camera->fogEndDistance = 30.0f;
    camera->fogColor = {1.0f, 0.9f, 0.8f, 1.0f};
    // The shapes are black, so whatever colour is read from them is the fog's share alone.
    Add(Meshes::Box(), {0, 0, 0, 1}, {-2.0f, 0, 8}, glm::vec3(1.5f));   // before the fog
    Add(Meshes::Box(), {0, 0, 0, 1}, {0.0f, 0, 20}, glm::vec3(3.0f));   // half way
    Add(Meshes::Box(), {0, 0, 0, 1}, {8.0f, 0, 60}, glm::vec3(10.0f));  // past its end
    const auto image = Frame();
    // Front faces: 7.25, 18.5 and 55 units away.
    ExpectColor(PixelAt(image, {-2.0f, 0, 7.25f}), {0, 0, 0, 1}, 0.02f, "near");
    const Color middle = PixelAt(image, {0, 0, 18.5f});
    // The fog grows linearly from 10 to 30, so 18.5 gives 8.5 / 20 = 0.425, and the fog's red is
    // 1, which makes the red channel equal to that share.
    EXPECT_NEAR(middle.r, (18.5f - 10.0f) / 20.0f, 0.03f);
    ExpectColor(PixelAt(image, {8.0f, 0, 55.0f}), camera->fogColor, 0.02f, "far");
}

TEST_F(GlRendererTest, BackgroundDesaturationGreysTheSkyAndTheSceneryOnly) {
    auto scenery = Material::Create({1, 0, 0, 1});
    scenery->unlit = true;
    // This flag is all that sets the left box apart from the right one: both are unlit and the
    // same red.
    scenery->background = true;
    GameObject& decoration = scene.CreateGameObject("Decoration");
    decoration.transform().SetPosition({-1.2f, 0, 6});
    decoration.AddComponent<MeshRenderer>(Meshes::Box(), scenery);
    Add(Meshes::Box(), {1, 0, 0, 1}, {1.2f, 0, 6});
    ShaderGlobals::SetFloat(ShaderGlobals::BackgroundDesaturation, 1.0f);
    const auto image = Frame();
    const Color sky = image.At(2, 2);
    EXPECT_NEAR(sky.r, sky.g, 0.02f);
    EXPECT_NEAR(sky.g, sky.b, 0.02f);
    const Color grey = image.At(kWidth / 2 - 32, kHeight / 2);
    // 0.299 is the weight of red in the common luma formula, so pure red turns into this grey.
    EXPECT_NEAR(grey.r, 0.299f, 0.02f);
    EXPECT_NEAR(grey.g, 0.299f, 0.02f);
    ExpectColor(image.At(kWidth / 2 + 32, kHeight / 2), {1, 0, 0, 1}, 0.02f, "the road side keeps its colour");
}

TEST_F(GlRendererTest, TransparentPanelsBlendOverWhatIsBehind) {
    // Six units deep and centred at 10, the box has its front face at 7, well behind the panel at
    // 4.
    Add(Meshes::Box(), {0, 0, 1, 1}, {0, 0, 10}, glm::vec3(6));
    MeshRenderer& panel = Add(Meshes::Quad(), {1, 0, 0, 0.5f}, {0, 0, 4}, glm::vec3(2));
    // The material is the panel's own, so the blue box stays opaque. With alpha 0.5 the result is
    // half of red plus half of blue.
    panel.material->transparent = true;
    const auto image = Frame();
    ExpectColor(image.At(kWidth / 2, kHeight / 2), {0.5f, 0, 0.5f, 1}, 0.03f, "half red over blue");
}

TEST_F(GlRendererTest, WorldTextParticlesAndShadowsDraw) {
    // A black backdrop so that each of them shows up against it.
    Add(Meshes::Quad(), {0, 0, 0, 1}, {0, 0, 10}, glm::vec3(20));

    GameObject& label = scene.CreateGameObject("Number");
    label.transform().SetPosition({0, 1.5f, 6});
    WorldText& text = label.AddComponent<WorldText>();
    text.text = "88";
    text.fontSize = 1.5f;

    GameObject& burst = scene.CreateGameObject("Burst");
    burst.transform().SetPosition({0, -1.5f, 6});
    ParticleSystem& particles = burst.AddComponent<ParticleSystem>();
    // Without this the system could emit particles of its own. Zero speed and a zero radius then
    // keep the single emitted one exactly at the burst's position, where its pixel is read.
    particles.playOnAwake = false;
    particles.startSpeed = {0, 0};
    particles.startSize = {1.0f, 1.0f};
    particles.startColor = {0, 1, 0, 1};
    particles.shape.radius = 0.0f;
    particles.Emit(1);

    const auto image = Frame();
    int white = 0;
    // The label stands 1.5 above the centre, and rows count from the top, so the search covers
    // rows 100 to 139 and columns 50 to 129. Red and blue must both be high, which the green
    // particle can't meet.
    for (int y = kHeight / 2 - 60; y < kHeight / 2 - 20; ++y)
        for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x)
            white += image.At(x, y).r > 0.9f && image.At(x, y).b > 0.9f;
    EXPECT_GT(white, 40) << "the label's strokes";
    ExpectColor(PixelAt(image, {0, -1.5f, 6}), {0, 1, 0, 1}, 0.05f, "the particle");
    EXPECT_EQ(renderer->lastStats().drawCalls, 4) << "backdrop, sky, particles, one font";
}

// Right in front of the camera a bounded label stays at its cap: "88" an em of a tenth of
// the screen tall, not two thirds of it; one that fades near the camera is gone there.
TEST_F(GlRendererTest, ALabelNearTheCameraStopsGrowingAtItsCapOrFades) {
    Add(Meshes::Quad(), {0, 0, 0, 1}, {0, 0, 10}, glm::vec3(20));
    GameObject& label = scene.CreateGameObject("Number");
    label.transform().SetPosition({0, 0, 2});
    WorldText& text = label.AddComponent<WorldText>();
    text.text = "88";
    text.fontSize = 1.5f;
    // A tenth of the 320 rows, so an em is at most 32 pixels tall.
    text.maxScreenSize = 0.1f;
    const auto image = Frame();
    // The limits start crossed over; if no white pixel is found, bottom stays below top and the
    // assertion after the loop fails.
    int top = kHeight;
    int bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = image.At(x, y);
            if (c.r > 0.9f && c.b > 0.9f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the label shows";
    // The lower bound of 16 rows shows that the label is held at its cap and not shrunk far below
    // it.
    EXPECT_GT(bottom - top, 0.05f * kHeight);
    EXPECT_LE(bottom - top, 0.1f * kHeight) << "within an em at the cap";

    // Written on something that fades near the camera, it goes with it.
    text.fadeNearCamera = true;
    // The label is at depth 2, nearer than the start of the fade, so no white may be left in the
    // second frame.
    camera->nearFadeStart = 3.0f;
    camera->nearFadeEnd = 4.0f;
    const auto faded = Frame();
    int white = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) white += faded.At(x, y).r > 0.9f && faded.At(x, y).b > 0.9f;
    }
    EXPECT_EQ(white, 0);
}

// A shape that fades near the camera is solid beyond the fade, thinned evenly inside it and
// gone before it; one that does not ask keeps its look at any distance.
TEST_F(GlRendererTest, ShapesThatFadeNearTheCameraThinOutThenVanish) {
    camera->nearFadeStart = 4.0f;
    camera->nearFadeEnd = 8.0f;
    struct Case {
        float depth;
        bool fades;
        float coverage;  // of the shape's middle, in red pixels
        float tolerance;
    };
    // The share is (depth - 4) / (8 - 4): 12 is past the end and solid, 6 gives 0.5, and 3 is
    // before the start and gone. The last case repeats depth 3 without the fade and must be solid.
    // At depth 6 the front face is at 5.25, which would give 0.31 and miss the tolerance, so the
    // share follows the box's position.
    const Case cases[] = {
        {12.0f, true, 1.0f, 0.0f}, {6.0f, true, 0.5f, 0.1f}, {3.0f, true, 0.0f, 0.0f}, {3.0f, false, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Scaled with its depth, so that each covers the same middle of the screen.
        MeshRenderer& box = Add(Meshes::Box(), {1, 0, 0, 1}, {0, 0, c.depth}, glm::vec3(c.depth / 4.0f));
        box.fadeNearCamera = c.fades;
        const auto image = Frame();
        int red = 0;
        int all = 0;
        for (int y = kHeight / 2 - 8; y < kHeight / 2 + 8; ++y) {
            // Counts pixels that are fully red, so the fade has to drop whole pixels: a box
            // blended half into the sky would have none above 0.9. The block is 16 × 16, 256
            // pixels in all.
            for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x, ++all) red += image.At(x, y).r > 0.9f;
        }
        EXPECT_NEAR(static_cast<float>(red) / static_cast<float>(all), c.coverage, c.tolerance)
            << "at " << c.depth << (c.fades ? ", fading" : "");
        // Each box covers the same part of the screen, so the solid one at 12 would show through
        // the vanished one at 3 if it stayed in the scene.
        scene.DestroyImmediate(box.gameObject());
    }
}

TEST_F(GlRendererTest, BlobShadowDarkensTheGroundBeneath) {
    // Looking down at a white floor.
    camera->transform().SetPosition({0, 6, 0});
    // The view is almost straight down, so +z is given as the up direction; the vertical would lie
    // nearly along the line of sight.
    camera->transform().LookAt({0, 0, 0.01f}, {0, 0, 1});
    Add(Meshes::Plane(), Color::White(), {0, 0, 0});
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.transform().SetPosition({0, 0, 0});
    runner.AddComponent<BlobShadow>().size = {2.0f, 2.0f};
    const auto image = Frame();
    EXPECT_LT(image.At(kWidth / 2, kHeight / 2).r, 0.8f) << "under the shadow's centre";
    // The floor is white and unlit, so anything darker than white comes from the shadow; 80 rows
    // from the centre it must have ended.
    EXPECT_GT(image.At(kWidth / 2, kHeight / 2 + 80).r, 0.98f) << "well outside it";
}

TEST_F(GlRendererTest, ScreenshotWritesAPngThatReadsBackAsTheFrame) {
    Add(Meshes::Box(), {1, 1, 0, 1}, {0, 0, 5});
    const auto frame = Frame();
    // An opaque frame is written without its alpha; a translucent image keeps it.
    platform::Screenshot::Image translucent = frame;
    // Steps through the alpha bytes alone, at 3, 7, 11 and so on, giving them 64 different values
    // from 3 to 255. Colours under low alpha must survive the file too.
    for (std::size_t i = 3; i < translucent.rgba.size(); i += 4) translucent.rgba[i] = static_cast<std::uint8_t>(i % 256);
    struct Case {
        // A reference, so frame and translucent have to outlive the loop over the cases, as they
        // do here.
        const platform::Screenshot::Image& image;
        int channels;
    };
    const auto path = std::filesystem::temp_directory_path() / "volleyrun-render-test" / "frame.png";
    for (const Case& c : {Case{frame, 3}, Case{translucent, 4}}) {
        // Removing the earlier file makes sure that the one read back was written in this round.
        // The test does not create the folder itself; SavePng has to cope with its absence.
        std::filesystem::remove(path);
        ASSERT_TRUE(platform::Screenshot::SavePng(c.image, path));
        int width = 0, height = 0, channels = 0;
        // The final 4 makes stb expand the pixels to RGBA, filling a missing alpha with 255, while
        // channels still reports what the file holds. That lets one comparison serve both cases.
        stbi_uc* read = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(width, c.image.width);
        EXPECT_EQ(height, c.image.height);
        EXPECT_EQ(channels, c.channels);
        EXPECT_TRUE(std::equal(c.image.rgba.begin(), c.image.rgba.end(), read)) << "the file is lossless";
        stbi_image_free(read);
    }
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
