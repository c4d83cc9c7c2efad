/*
 * Builds draw lists from small scenes and inspects the commands, vertices and indices that come
 * out. Each Build call walks the scene and produces quads of four vertices and six indices,
 * already in screen pixels, grouped into commands by what they need for drawing. The counts
 * therefore show both what was skipped and what could be merged.
 */
#include "UiTestScene.h"

#include "engine/text/Font.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMaterial.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

TEST(UiDrawListTest, ImagesShareOneCommandAndLandInScreenPixels) {
    UiTestScene ui;
    Image& a = ui.Add<Image>("A", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    ui.Add<Image>("B", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}});
    a.SetColor({1, 0, 0, 1});
    UiDrawList list;
    list.Build(ui.scene, ui.screen);
    // Both images use the sprite atlas, and their colours are stored per vertex, so different
    // colours do not split the command.
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].indexCount, 12u);
    EXPECT_EQ(list.commands()[0].texture, &SpriteAtlas::Instance().bitmap());
    // A quad's vertices start at the lower left, with the upper right at offset 2. B's quad begins
    // at vertex 4, so vertex 6 is its upper right corner.
    EXPECT_EQ(list.vertices()[0].position, glm::vec2(0, 0));
    EXPECT_EQ(list.vertices()[2].position, glm::vec2(50, 50));  // 100 units at half scale
    EXPECT_EQ(list.vertices()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(list.vertices()[6].position, glm::vec2(540, 960));
}

TEST(UiDrawListTest, GroupsFadeAndHiddenThingsAreSkipped) {
    UiTestScene ui;
    Image& faded = ui.Add<Image>("Faded", {});
    faded.SetColor(Color(1, 1, 1, 0.8f));
    faded.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    ui.Add<Image>("Invisible", {}).gameObject().AddComponent<CanvasGroup>().SetAlpha(0);
    ui.Add<Image>("Inactive", {}).gameObject().SetActive(false);
    ui.Add<Image>("Disabled", {}).SetEnabled(false);
    UiDrawList list;
    list.Build(ui.scene, ui.screen);
    // One quad in total: the image faded to zero, the inactive one and the disabled one must add
    // no vertices at all. The remaining alpha is 0.8 × 0.5 = 0.4.
    ASSERT_EQ(list.vertices().size(), 4u);
    EXPECT_NEAR(list.vertices()[0].color.a, 0.4f, 1e-5f);
}

TEST(UiDrawListTest, TextDrawsGlyphsAndInlineSprites) {
    UiTestScene ui;
    Text& label = ui.Add<Text>("Price", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 120}});
    label.SetText("100 <sprite=0>");
    label.SetBold(true);
    label.SetOutlineWidth(0.3f);
    UiDrawList list;
    list.Build(ui.scene, ui.screen);
    // Glyphs and the sprite come from different textures, so they cannot share a command.
    ASSERT_EQ(list.commands().size(), 2u);
    const UiDrawCommand& glyphs = list.commands()[0];
    const UiDrawCommand& sprite = list.commands()[1];
    EXPECT_EQ(glyphs.kind, UiTextureKind::Sdf);
    EXPECT_EQ(glyphs.texture, &Font::Default(FontWeight::Bold).atlas());
    // Three digits give three quads; the space adds none.
    EXPECT_EQ(glyphs.indexCount, 3u * 6);
    EXPECT_FLOAT_EQ(glyphs.outlineWidth, 0.3f);
    EXPECT_EQ(sprite.texture, &SpriteAtlas::Instance().bitmap());
    EXPECT_EQ(sprite.indexCount, 6u);
    // The coin keeps its own colours: its vertices are white.
    EXPECT_EQ(list.vertices()[list.indices()[sprite.firstIndex]].color, Color::White());
}

TEST(UiDrawListTest, MasksClipAndMaterialsReachTheCommands) {
    UiTestScene ui;
    GameObject& slot = ui.Rect("Slot", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    slot.AddComponent<RectMask>();
    Image& tile = ui.Add<Image>("Tile", {}, &slot.transform());
    // The material is shared, and its values have to reach the command along with the shader.
    auto shine = std::make_shared<UiMaterial>(UiMaterial::Shader::Shine);
    shine->SetFloat("_ShineLocation", 0.25f);
    tile.SetMaterial(shine);
    UiDrawList list;
    list.Build(ui.scene, ui.screen);
    ASSERT_EQ(list.commands().size(), 1u);
    const UiDrawCommand& command = list.commands()[0];
    ASSERT_TRUE(command.clip.has_value());
    // The clip is in pixels: the 200 unit slot is 100 pixels wide and centred on (270, 480), so it
    // starts at (220, 430).
    EXPECT_EQ(*command.clip, (UiRect{{220, 430}, {100, 100}}));
    EXPECT_EQ(command.shader, UiMaterial::Shader::Shine);
    EXPECT_FLOAT_EQ(command.shineLocation, 0.25f);

    // A tile slid fully out of its slot draws nothing.
    tile.rectTransform().SetAnchoredPosition({0, 300});
    // Building again replaces the earlier content, so the command from the first build must be
    // gone.
    list.Build(ui.scene, ui.screen);
    EXPECT_TRUE(list.commands().empty());
}

TEST(UiDrawListTest, ShadowDrawsUnderTheGraphic) {
    UiTestScene ui;
    Image& badge = ui.Add<Image>("Badge", {});
    auto& shadow = badge.gameObject().AddComponent<Shadow>();
    shadow.SetEffectDistance({4, -4});
    UiDrawList list;
    list.Build(ui.scene, ui.screen);
    // Two quads, one for the shadow and one for the image itself.
    ASSERT_EQ(list.vertices().size(), 8u);
    ASSERT_EQ(list.indices().size(), 12u);
    // Goes through the indices because they determine the drawing order, whatever the order of the
    // vertices.
    const UiVertex& first = list.vertices()[list.indices()[0]];
    const UiVertex& last = list.vertices()[list.indices()[11]];
    EXPECT_EQ(first.color, Color(0, 0, 0, 0.5f));  // the shadow is drawn first
    EXPECT_EQ(last.color, Color::White());
    // Vertices 0 to 3 belong to the shadow and 4 to 7 to the image, so the same corner differs by
    // 4 units, or 2 pixels.
    EXPECT_NEAR(list.vertices()[0].position.x - list.vertices()[4].position.x, 4 * ui.Scale(), 1e-4f);
}

}  // namespace
}  // namespace engine::test
