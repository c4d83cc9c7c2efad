/*
 * Runs three tweens on one panel by stepping the scene, then lays out the canvas and checks both
 * the end values and the world geometry they lead to.
 */
#include "UiTestScene.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Panels pop in through the tween module's getter/setter tweens on the UI's own properties.
TEST(UiTweenTest, AnchoredPositionAlphaAndScaleTweenThroughTheirAccessors) {
    Time::Reset();
    UiTestScene ui;
    ui.scene.AddSystem<TweenSystem>();
    GameObject& panel = ui.Rect("Panel", {});
    RectTransform& rect = RectTransform::Of(panel);
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    Tweens::To<glm::vec2>([&] { return rect.anchoredPosition(); }, [&](glm::vec2 v) { rect.SetAnchoredPosition(v); },
                          glm::vec2(0, 300), 0.5f)
        .SetLink(panel);
    Tweens::To<float>([&] { return group.alpha(); }, [&](float a) { group.SetAlpha(a); }, 1.0f, 0.5f).SetLink(panel);
    Tweens::Scale(panel.transform(), 1.2f, 0.5f);
    // 40 steps of 1/60 s make about 0.67 s, well past the 0.5 s of the tweens, so rounding in the
    // summed time cannot leave one unfinished.
    for (int i = 0; i < 40; ++i) ui.scene.Step(1.0f / 60);
    ui.Refresh();
    EXPECT_NEAR(rect.anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(group.alpha(), 1, 1e-5f);
    // Corner 2 lies half the default height of 100 above the centred pivot, hence 50, grown by the
    // tweened scale.
    EXPECT_NEAR(RectTransform::Of(panel).GetWorldCorners()[2].y - panel.transform().position().y, 50 * 1.2f * ui.Scale(), 1e-3f);
    // 480 is the middle of the 960 pixel high screen, where the default anchors hold the panel.
    EXPECT_NEAR(panel.transform().position().y, 480 + 300 * ui.Scale(), 1e-3f);
}

}  // namespace
}  // namespace engine::test
