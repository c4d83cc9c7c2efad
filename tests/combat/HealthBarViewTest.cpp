/*
 * Moves a world label to three places around a followed head, steps one frame after each move and
 * reads the bar's opacity from the CanvasGroup on its object, which the test itself never adds.
 */
#include "combat/HealthBarView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

// A bar drawn over the world would hide the number of a block behind the enemy; over a label
// it shows as a ghost, elsewhere in full.
TEST(HealthBarViewTest, FadesToAGhostWhereItLiesOverAWorldLabel) {
    engine::Scene scene;
    scene.MakeActive();
    engine::GameObject& cameraObject = scene.CreateGameObject("Camera");
    // Camera and head share x and y, so a label at the same x and y but 6 units further back falls
    // on the same spot of the screen. Overlap is a matter of the screen, not of distance in the
    // world.
    cameraObject.transform().SetPosition({0.0f, 1.0f, -10.0f});
    cameraObject.AddComponent<engine::Camera>().SetScreenSize(540, 960);

    engine::GameObject& head = scene.CreateGameObject("Head");
    head.transform().SetPosition({0.0f, 1.0f, 0.0f});
    engine::GameObject& barObject = scene.CreateGameObject("HealthBar");
    auto& view = barObject.AddComponent<HealthBarView>();
    view.target.Reset(&head);
    // Without an offset the bar sits on the head itself, which the label positions below count on.
    view.worldOffset = glm::vec3(0.0f);

    engine::GameObject& labelObject = scene.CreateGameObject("BlockNumber");
    auto& label = labelObject.AddComponent<engine::WorldText>();
    label.text = "20";
    struct Case {
        const char* what;
        glm::vec3 labelAt;
        float alpha;
    };
    // The cases share one scene and their order matters: the second also shows that a ghosted bar
    // returns to full opacity.
    for (const Case& c : {Case{"behind the head", {0.0f, 1.0f, 6.0f}, HealthBarView::GhostAlpha},
                          Case{"well to the side", {6.0f, 1.0f, 6.0f}, 1.0f},
                          Case{"below the bar", {0.0f, -2.0f, 0.0f}, 1.0f}}) {
        SCOPED_TRACE(c.what);
        labelObject.transform().SetPosition(c.labelAt);
        scene.Step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(barObject.GetComponent<engine::CanvasGroup>()->alpha(), c.alpha);
    }
}

}  // namespace
