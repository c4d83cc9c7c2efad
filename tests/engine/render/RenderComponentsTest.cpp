/*
 * Covers the components that put things on screen and the data they share. The RenderRegistry of a
 * scene must list just the components that are enabled on active objects, while materials and
 * shader globals are checked for who sees a change: one renderer, one clone or everybody.
 * WorldText is tested for reusing its layout until something that affects it changes, and for the
 * scale that keeps a label within its screen-size bounds.
 */
#include "engine/core/Scene.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

TEST(RenderRegistry, FollowsEnablingDisablingAndDestruction) {
    Scene scene;
    RenderRegistry& registry = RenderRegistry::Of(scene);
    GameObject& a = scene.CreateGameObject("A");
    MeshRenderer& renderer = a.AddComponent<MeshRenderer>(Meshes::Box(), Material::Create(Color::White()));
    a.AddComponent<WorldText>();
    a.AddComponent<BlobShadow>();
    a.AddComponent<Light>();
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    b.AddComponent<MeshRenderer>(Meshes::Sphere(), Material::Create(Color::White()));
    EXPECT_EQ(registry.meshRenderers().size(), 2u);
    EXPECT_EQ(registry.worldTexts().size(), 1u);
    EXPECT_EQ(registry.blobShadows().size(), 1u);
    EXPECT_NE(registry.MainLight(), nullptr);

    // Disabling one component removes that renderer alone; b's stays listed.
    renderer.SetEnabled(false);
    EXPECT_EQ(registry.meshRenderers().size(), 1u);
    // Enabled again before the whole object goes off, so that reactivating a has to bring back
    // both renderers, its own and its child's.
    renderer.SetEnabled(true);
    a.SetActive(false);  // the child goes with it
    EXPECT_TRUE(registry.meshRenderers().empty());
    EXPECT_TRUE(registry.worldTexts().empty());
    a.SetActive(true);
    EXPECT_EQ(registry.meshRenderers().size(), 2u);
    // Destroy is followed by a step before the lists are read, unlike DestroyImmediate, which
    // takes effect within the call. The child b goes with its parent.
    scene.Destroy(a);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(registry.meshRenderers().empty());
    EXPECT_TRUE(registry.blobShadows().empty());
    EXPECT_EQ(registry.MainLight(), nullptr);
}

TEST(MeshRenderer, ColourOverrideLeavesTheSharedMaterialAlone) {
    Scene scene;
    auto shared = Material::Create({0.4f, 0.1f, 0.6f, 1.0f});
    MeshRenderer& hit = scene.CreateGameObject("Hit").AddComponent<MeshRenderer>(Meshes::Box(), shared);
    MeshRenderer& other = scene.CreateGameObject("Other").AddComponent<MeshRenderer>(Meshes::Box(), shared);
    // The override is held by the renderer, not written to the material, so the other user of the
    // same material keeps its colour, and clearing it uncovers the shared one.
    hit.SetColorOverride(Color::White());
    EXPECT_EQ(hit.color(), Color::White());
    EXPECT_EQ(other.color(), shared->color);
    hit.ClearColorOverride();
    EXPECT_EQ(hit.color(), shared->color);
    EXPECT_EQ(MeshRenderer().color(), Color::White()) << "no material draws white";
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    Scene scene;
    GameObject& o = scene.CreateGameObject("Box");
    MeshRenderer& r = o.AddComponent<MeshRenderer>(Meshes::Box(), Material::Create(Color::White()));
    o.transform().SetPosition({3, 1, -2});
    // Scale acts on the box before the turn: (2, 4, 1) turned about y spans (1, 4, 2) along the
    // world axes. With the turn first, the unit box would end up spanning (2, 4, 1).
    o.transform().SetLocalScale({2, 4, 1});
    o.transform().SetEulerAngles({0, 90, 0});
    const Bounds b = r.bounds();
    EXPECT_NEAR(b.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.center.z, -2.0f, 1e-5f);
    // Turned a quarter: the box's 2-unit width now lies along z.
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}

TEST(Material, ClonesAreIndependentAndKeepTheirFloats) {
    auto original = Material::Create({1, 0, 0, 1}, "Gate");
    original->SetFloat(Material::DissolveValue, 0.25f);
    // The clone takes the name, colour and floats as they are now. Both sides are read after the
    // copy changes, which would reveal a float table still shared by the two.
    auto copy = original->Clone();
    copy->color = {0, 1, 0, 1};
    copy->SetFloat(Material::DissolveValue, 0.75f);
    EXPECT_EQ(original->color, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(original->GetFloat(Material::DissolveValue), 0.25f);
    EXPECT_FLOAT_EQ(copy->GetFloat(Material::DissolveValue), 0.75f);
    EXPECT_EQ(copy->name, "Gate");
    EXPECT_FALSE(original->HasFloat("_Other"));
    // A name that was never set yields the caller's fallback.
    EXPECT_FLOAT_EQ(original->GetFloat("_Other", 2.0f), 2.0f);
}

TEST(ShaderGlobals, RemembersValuesByNameUntilReset) {
    // The values are global to the process, so the test clears them before it starts, in case
    // another test left some, and again at the end.
    ShaderGlobals::Reset();
    // A fallback of -1 tells an unset value apart from one set to 0. With no fallback given, as in
    // the last check, an unset value reads as 0.
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(ShaderGlobals::BackgroundDesaturation, -1.0f), -1.0f);
    ShaderGlobals::SetFloat(ShaderGlobals::BackgroundDesaturation, 0.6f);
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_BackgroundDesaturation"), 0.6f);
    ShaderGlobals::Reset();
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat(ShaderGlobals::BackgroundDesaturation), 0.0f);
}

TEST(WorldText, LaysOutAgainOnlyWhenChanged) {
    Scene scene;
    WorldText& text = scene.CreateGameObject("Number").AddComponent<WorldText>();
    text.text = "12";
    // Points into the label's own layout, so it is used only until the text changes below.
    const TextLayoutResult* first = &text.Layout();
    const std::size_t glyphs = first->glyphs.size();
    EXPECT_EQ(glyphs, 2u);
    // Centred on the object by default.
    EXPECT_NEAR(first->glyphs.front().min.x + first->glyphs.back().max.x, 0.0f, 4.0f);
    text.text = "1200";
    EXPECT_EQ(text.Layout().glyphs.size(), 4u);
    // Glyphs are laid out at the font's bake size; this factor brings them to the label's
    // fontSize.
    EXPECT_FLOAT_EQ(text.LayoutScale(), text.fontSize / Font::BakeSize);

    // A fade changes only the alpha: the same glyphs, opaque, faded when drawn.
    const PlacedGlyph* laidOut = text.Layout().glyphs.data();
    // The address of the glyph array serves as the sign of a new layout. Stored glyphs keep alpha
    // 1, and DrawColor applies the label's alpha, so a fade costs no layout work.
    text.color.a = 0.25f;
    EXPECT_EQ(text.Layout().glyphs.data(), laidOut) << "not laid out again";
    EXPECT_FLOAT_EQ(text.Layout().glyphs[0].color.a, 1.0f);
    EXPECT_FLOAT_EQ(text.DrawColor(text.Layout().glyphs[0]).a, 0.25f);
    // Alpha is already 0.25 here, so the change in red, green and blue is what forces the new
    // layout.
    text.color = Color(1, 0, 0, 0.25f);
    EXPECT_NE(text.Layout().glyphs.data(), laidOut) << "a new colour is a new layout";
    EXPECT_EQ(text.DrawColor(text.Layout().glyphs[0]), Color(1, 0, 0, 0.25f));
}

// An em's height as a fraction of the screen, brought within the label's bounds.
TEST(WorldText, ScreenSizeStaysWithinItsBounds) {
    struct Case {
        float minSize, maxSize, screenSize, scale;
    };
    // The scale is the bound that was crossed divided by the size: 0.05 / 0.20 = 0.25 and 0.01 /
    // 0.005 = 2. A bound of 0 is off. With crossed bounds even a size below both is brought to the
    // cap, 0.04 / 0.02 = 2. Sizes that are zero, negative or not finite leave the label as it is.
    const Case cases[] = {
        {0.01f, 0.05f, 0.03f, 1.0f},   // inside
        {0.01f, 0.05f, 0.20f, 0.25f},  // near the camera: down to the cap
        {0.01f, 0.05f, 0.005f, 2.0f},  // far away: up to the floor
        {0.01f, 0.05f, 0.05f, 1.0f},   // on the cap
        {0.0f, 0.05f, 0.001f, 1.0f},   // no floor
        {0.01f, 0.0f, 0.50f, 1.0f},    // no cap
        {0.08f, 0.04f, 0.02f, 2.0f},   // crossed bounds: the cap wins
        {0.08f, 0.04f, 0.10f, 0.4f},
        {0.01f, 0.05f, 0.0f, 1.0f},    // nothing to scale
        {0.01f, 0.05f, -1.0f, 1.0f},
        {0.01f, 0.05f, std::numeric_limits<float>::infinity(), 1.0f},
        {0.01f, 0.05f, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    Scene scene;
    WorldText& text = scene.CreateGameObject("Label").AddComponent<WorldText>();
    for (const Case& c : cases) {
        // One label serves all the cases, so the bounds must be read afresh on each call.
        text.minScreenSize = c.minSize;
        text.maxScreenSize = c.maxSize;
        EXPECT_FLOAT_EQ(text.ScreenSizeScale(c.screenSize), c.scale)
            << "bounds " << c.minSize << ".." << c.maxSize << ", size " << c.screenSize;
    }
}

}  // namespace
