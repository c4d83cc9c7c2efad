/*
 * Checks where the camera controller puts its camera, and what it does to the clip planes and the
 * fog. The fixture sets a simple framing, initialises the controller and gives it a target; a test
 * then changes the public fields or moves the target. ForceUpdateInstantly shows the outcome at
 * once, while Step lets the controller glide there frame by frame.
 */
#include "runner/CameraController.h"

#include "engine/render/Camera.h"
#include "runner/RunnerTestScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using runner_test::RunnerTest;

class CameraControllerTest : public RunnerTest {
protected:
    // Members are initialised in the order they are declared, so cameraObject must stay ahead of
    // the two components that are added to it.
    CameraControllerTest()
        : cameraObject(scene.CreateGameObject("Camera")),
          camera(cameraObject.AddComponent<engine::Camera>()),
          controller(cameraObject.AddComponent<CameraController>()),
          target(scene.CreateGameObject("Runner")),
          pivot(scene.CreateGameObject("Pivot")) {
        // Straight behind and level: the camera sits `distance` behind the look-at point.
        controller.tiltAngle = 0.0f;
        controller.distance = 5.0f;
        controller.height = 2.0f;
        // Called once the framing is set; the reset test expects this distance of 5 to come back.
        controller.Initialize();
        controller.SetTarget(&target.transform());
    }

    glm::vec3 CameraPosition() const { return cameraObject.transform().position(); }

    engine::GameObject& cameraObject;
    engine::Camera& camera;
    CameraController& controller;
    engine::GameObject& target;
    engine::GameObject& pivot;
};

TEST_F(CameraControllerTest, WithAPivotItFollowsPartOfTheSteering) {
    controller.SetPivot(&pivot.transform());
    target.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // The factor is a percentage of the target's sideways distance from the pivot, here 1. It is
    // held between 0 and 100: 150 gives the full 1.0 and -20 gives 0.
    const struct {
        int factor;
        float x;
    } cases[] = {{80, 0.8f}, {150, 1.0f}, {0, 0.0f}, {-20, 0.0f}};
    for (const auto& c : cases) {
        controller.positionClampFactor = c.factor;
        controller.ForceUpdateInstantly();
        EXPECT_NEAR(CameraPosition().x, c.x, 1e-5f) << c.factor;
    }
}

TEST_F(CameraControllerTest, ASnapShowsTheNewFramingAtOnce) {
    controller.ForceUpdateInstantly();
    // The look-at point is the target raised by the height, (0, 2, 0), and the camera stands 5
    // behind it along z.
    EXPECT_NEAR(CameraPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(CameraPosition().z, -5.0f, 1e-5f);

    controller.distance = 12.0f;
    controller.height = 1.0f;
    controller.tiltAngle = 22.0f;
    controller.ForceUpdateInstantly();
    const glm::vec3 lookAt(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::length(CameraPosition() - lookAt), 12.0f, 1e-4f);
    // Tilted down by 22 degrees: above and behind the look-at point.
    EXPECT_NEAR(CameraPosition().y - lookAt.y, 12.0f * std::sin(glm::radians(22.0f)), 1e-4f);
    // Both vectors have length one, so the dot product is the cosine of the angle between them;
    // this allows about a quarter of a degree.
    EXPECT_GT(glm::dot(cameraObject.transform().forward(), glm::normalize(lookAt - CameraPosition())), 0.99999f);
}

TEST_F(CameraControllerTest, FramingChangesGlideAtTheirRates) {
    // Settles the camera at distance 5 first, so that the glide below has a known start.
    controller.ForceUpdateInstantly();
    controller.positionalTweenSpeed = 6.0f;  // a tenth per 1/60 s frame
    // Ten units remain, and 6 per second over 1/60 s covers a tenth of them: the distance becomes
    // 6 after one step.
    controller.distance = 15.0f;
    Step();
    EXPECT_NEAR(CameraPosition().z, -(5.0f + 10.0f * 0.1f), 1e-4f);

    // 60 per second over 1/60 s makes the share 1, so the remaining distance and the target's move
    // are both finished in this step.
    controller.positionalTweenSpeed = 60.0f;  // the whole way in one frame
    target.transform().SetPosition({0.0f, 0.0f, 10.0f});
    Step();
    EXPECT_NEAR(CameraPosition().z, 10.0f - 15.0f, 1e-4f);
}

TEST_F(CameraControllerTest, WithoutATargetTheCameraStaysPut) {
    // With no target, neither ordinary frames nor a forced update may touch the position set
    // below.
    controller.SetTarget(nullptr);
    cameraObject.transform().SetPosition({3.0f, 4.0f, 5.0f});
    Step(5);
    controller.ForceUpdateInstantly();
    EXPECT_EQ(CameraPosition(), glm::vec3(3.0f, 4.0f, 5.0f));
}

TEST_F(CameraControllerTest, ThePreEndingFarClipPutsAFogWallThereAndLeavingRestoresIt) {
    // Read before the change, so the test does not depend on what the camera's defaults are.
    const float near = camera.nearClipPlane;
    const float far = camera.farClipPlane;
    const float fogStart = camera.fogStartDistance;
    const float fogEnd = camera.fogEndDistance;

    // An empty near distance leaves that plane alone. The fog starts at the new far plane and ends
    // 0.01 behind it, so it is a wall rather than a gradient.
    controller.SetNearFarClipPlaneDistance(std::nullopt, 300.0f, true);
    EXPECT_FLOAT_EQ(camera.nearClipPlane, near);
    EXPECT_FLOAT_EQ(camera.farClipPlane, 300.0f);
    EXPECT_FLOAT_EQ(camera.fogStartDistance, 300.0f);
    EXPECT_FLOAT_EQ(camera.fogEndDistance, 300.01f);

    // An empty far distance brings back the camera's own far plane, and with it the fog distances
    // from before.
    controller.SetNearFarClipPlaneDistance(std::nullopt, std::nullopt, true);
    EXPECT_FLOAT_EQ(camera.farClipPlane, far);
    EXPECT_FLOAT_EQ(camera.fogStartDistance, fogStart);
    EXPECT_FLOAT_EQ(camera.fogEndDistance, fogEnd);
}

TEST_F(CameraControllerTest, ResetRestoresTheRecordedFraming) {
    // None of these three is the fixture's value, so each check below can pass only through the
    // reset.
    controller.distance = 30.0f;
    controller.panAngle = 45.0f;
    controller.finalOffset = {1.0f, 2.0f, 3.0f};
    controller.ResetParameters();
    EXPECT_FLOAT_EQ(controller.distance, 5.0f);
    EXPECT_FLOAT_EQ(controller.panAngle, 0.0f);
    EXPECT_EQ(controller.finalOffset, glm::vec3(0.0f));
}

}  // namespace
