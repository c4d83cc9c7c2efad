/*
 * Draws small canvases through UiRenderer into a hidden window and checks single pixels of the
 * result. Tests add graphics with Add, which places them by canvas units, then call Frame to clear
 * and render, and read colours with Pixel in window pixels. The first test covers sliced images,
 * text, clipping and group alpha; the second covers two-colour graphics whose second colour a mesh
 * modifier writes into the vertices.
 */
#include "platform/desktop/ui/UiRenderer.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiMesh.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

namespace {

using namespace engine;

// A hidden 540 × 960 window with a GL 3.3 core context (the offscreen driver needs no display).
class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        _window = SDL_CreateWindow("ui", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _gl = SDL_GL_CreateContext(_window);
        if (!_gl) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        ASSERT_TRUE(renderer.Initialize());
        scene.MakeActive();
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    }

    void TearDown() override {
        if (_gl) SDL_GL_DeleteContext(_gl);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    // Without a parent the object goes straight under the canvas. Position and size are set before
    // T is added, so the component finds its rectangle ready.
    template <typename T>
    T& Add(const char* name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
        GameObject& object = scene.CreateGameObject(name, parent ? parent : &canvas->transform());
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object.AddComponent<T>();
    }

    // OpenGL counts y from the bottom, as the canvas does here, so no row is flipped.
    std::array<int, 4> Pixel(int x, int y) {
        unsigned char rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // The opaque black clear gives blended pixels a known base. A failed ASSERT leaves only this
    // helper, and the test goes on to its pixel checks.
    void Frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Render(scene, 540, 960);
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    platform::UiRenderer renderer;
    Scene scene;
    Canvas* canvas = nullptr;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
};

TEST_F(UiRendererTest, DrawsImagesTextAndClips) {
    Image& panel = Add<Image>("Panel", {0, 200}, {600, 300});
    panel.SetSprite(&SpriteAtlas::Instance().Get(BuiltinSprite::RoundedRect));
    panel.SetType(Image::Type::Sliced);
    panel.SetColor({0, 0, 1, 1});
    Text& label = Add<Text>("Label", {0, -200}, {600, 300});
    label.SetText("IIII");
    label.SetFontSize(240);
    label.SetBold(true);
    // At half a pixel per unit the slot is centred on pixel (120, 180) and spans x 95 to 145. The
    // tile inside it starts at the same left edge but reaches x 245.
    GameObject& slot = Add<RectMask>("Slot", {-300, -600}, {100, 100}).gameObject();
    Image& tile = Add<Image>("Tile", {100, 0}, {300, 100}, &slot.transform());
    tile.SetColor({0, 1, 0, 1});
    Image& faded = Add<Image>("Faded", {300, 600}, {100, 100});
    faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Frame();

    // Canvas units are half pixels here; the canvas centre is pixel (270, 480).
    EXPECT_EQ(Pixel(270, 580), (std::array<int, 4>{0, 0, 255, 255}));  // panel middle
    // The panel spans x 120 to 420 and y 505 to 655, so this pixel is just inside its lower left
    // corner, where a square image would be blue.
    EXPECT_EQ(Pixel(270 - 149, 580 - 74)[2], 0);                      // its rounded corner stays empty
    int lit = 0;
    for (int x = 200; x < 340; ++x) lit += Pixel(x, 380)[0] > 200;      // across the four strokes
    // Of 140 pixels sampled, some must be lit and some dark: strokes with gaps between them, not a
    // solid block.
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 130);
    EXPECT_EQ(Pixel(270 - 150 + 20, 180)[1], 255);  // tile inside its slot
    // x 180 is within the tile and past the slot's edge at 145, so only the clipping can leave it
    // dark.
    EXPECT_EQ(Pixel(270 - 150 + 60, 180)[1], 0);    // clipped beyond the slot's right edge
    EXPECT_NEAR(Pixel(420, 780)[0], 128, 2);        // half-faded white over black
}

// Puts one second colour into every vertex, as two-colour images (0..1) and their shadows
// (8-bit channels, 0..255) do.
class SecondColour final : public Component, public IMeshModifier {
public:
    glm::vec4 colour{0.0f};
    // Overwrites uv3 in every vertex of every batch, the channel from which the two-colour shader
    // takes its second colour.
    void ModifyMesh(UiMesh& mesh) override {
        for (UiMeshBatch& batch : mesh.batches()) {
            for (UiVertex& vertex : batch.vertices) vertex.uv3 = colour;
        }
    }
};

TEST_F(UiRendererTest, TwoColourGraphicsBlendFromTheirSecondColourAtTheBottomInEitherChannelForm) {
    const auto material = std::make_shared<UiMaterial>(UiMaterial::Shader::DoubleColor);
    Image& unit = Add<Image>("Unit", {-200, 0}, {200, 800});
    Image& bytes = Add<Image>("Bytes", {200, 0}, {200, 800});
    for (Image* image : {&unit, &bytes}) {
        image->SetColor({0, 0, 1, 1});
        image->SetMaterial(material);
    }
    // The same red in both forms, 0 to 1 here and 0 to 255 on the next line; the two images must
    // come out alike.
    unit.gameObject().AddComponent<SecondColour>().colour = {1, 0, 0, 1};
    bytes.gameObject().AddComponent<SecondColour>().colour = {255, 0, 0, 255};
    Frame();
    // Canvas units are half pixels: the images span y 280..680, x 170 and 370 at their middles.
    for (int x : {170, 370}) {
        // The samples lie 5 pixels inside the ends of a 400 pixel blend, so about 1% of the other
        // colour is mixed in: roughly 252 against 3, within the limits of 240 and 15.
        const auto bottom = Pixel(x, 285);
        const auto top = Pixel(x, 675);
        EXPECT_GT(bottom[0], 240) << x;
        EXPECT_LT(bottom[2], 15) << x;
        EXPECT_LT(top[0], 15) << x;
        EXPECT_GT(top[2], 240) << x;
    }
}

}  // namespace
