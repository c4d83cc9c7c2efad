/*
 * Checks how a Camera maps between world, viewport and screen, and what it answers under odd
 * settings. The parameterised fixture builds one camera per framing in its own Scene, then sends
 * points out with WorldToScreenPoint and back with ScreenToWorldPoint and ScreenPointToRay, so the
 * conversions are tested against each other rather than against stored pixels. The plain tests
 * start from a camera with the default transform, at the origin facing +z, where depths can be
 * worked out by hand.
 */
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

using namespace engine;

namespace {

struct CameraCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 lookAt;
    float fieldOfView;
    int width;
    int height;
    // Doubles as the mode switch: MakeCamera turns orthographic on when this is above zero, so a
    // case that leaves it out gets a perspective camera.
    float orthographicSize = 0.0f;  // 0: perspective
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
protected:
    // The returned camera belongs to the fixture's scene and is valid only as long as that is.
    // Position is set before LookAt because the direction to the target depends on where the
    // camera stands.
    Camera& MakeCamera() {
        const CameraCase& c = GetParam();
        GameObject& o = scene.CreateGameObject("Camera");
        o.transform().SetPosition(c.position);
        o.transform().LookAt(c.lookAt);
        Camera& camera = o.AddComponent<Camera>();
        camera.fieldOfView = c.fieldOfView;
        camera.orthographic = c.orthographicSize > 0.0f;
        camera.orthographicSize = c.orthographicSize;
        camera.SetScreenSize(c.width, c.height);
        return camera;
    }
    Scene scene;
};

// A world point goes to the screen and back (at its depth), and the ray through its screen
// point passes through it.
TEST_P(CameraRoundTrip, WorldToScreenAndBack) {
    Camera& camera = MakeCamera();
    // Each of these must lie in front of every framing, or the depth assertion stops the test. The
    // level camera, at z = -5 facing +z, sees them at depths 5, 9, 17 and 45.
    const glm::vec3 points[] = {{0, 0, 0}, {2.5f, 1.0f, 4.0f}, {-3.0f, -0.5f, 12.0f}, {0.7f, 3.0f, 40.0f}};
    for (const glm::vec3& world : points) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        ASSERT_GT(screen.z, 0.0f) << "in front of the camera";
        EXPECT_TRUE(glm::all(glm::epsilonEqual(camera.ScreenToWorldPoint(screen), world, 1e-3f)));

        const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The dot product is the distance along the ray to the spot nearest the world point. That
        // holds only for a unit direction, which is why the length is checked first.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_LT(glm::length(ray.GetPoint(along) - world), 1e-3f);
        // The ray starts on the near plane.
        const glm::vec3 forward = camera.transform().forward();
        // Measured along forward, not as a straight distance: a ray away from the screen's centre
        // starts farther from the camera than nearClipPlane, though still on the plane.
        EXPECT_NEAR(glm::dot(ray.origin - camera.transform().position(), forward), camera.nearClipPlane, 1e-4f);
    }
}

// The point the camera looks at is the screen's centre; up and right on screen are up and
// right in the world as the camera sees it.
TEST_P(CameraRoundTrip, AxesMatchTheScreen) {
    Camera& camera = MakeCamera();
    const CameraCase& c = GetParam();
    const glm::vec3 centre = camera.WorldToScreenPoint(c.lookAt);
    EXPECT_NEAR(centre.x, c.width * 0.5f, 1e-2f);
    EXPECT_NEAR(centre.y, c.height * 0.5f, 1e-2f);
    // The target lies on the view axis, so its depth equals its straight distance from the camera.
    // Elsewhere on the screen the two differ.
    EXPECT_NEAR(centre.z, glm::length(c.lookAt - c.position), 1e-3f);
    const Transform& t = camera.transform();
    // Only the order is checked, since the size of the step in pixels changes with the framing.
    // Screen y grows upwards, so the point one unit up must have the larger y.
    EXPECT_GT(camera.WorldToScreenPoint(c.lookAt + t.right()).x, centre.x);
    EXPECT_GT(camera.WorldToScreenPoint(c.lookAt + t.up()).y, centre.y);
    EXPECT_NEAR(camera.aspect(), static_cast<float>(c.width) / c.height, 1e-6f);
}

// Portrait and landscape screens, narrow and wide views, and one orthographic camera. The overhead
// camera aims 0.01 units off the vertical, so its view direction is never exactly parallel to the
// world's up axis, where right and up would be undefined. The lambda turns each case's name into
// the test's suffix, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Framings, CameraRoundTrip,
                         ::testing::Values(CameraCase{"runner", {0, 6.5f, -8.2f}, {0, 2.8f, 0}, 60, 540, 960},
                                           CameraCase{"level", {1, 2, -5}, {1, 2, 10}, 45, 960, 540},
                                           CameraCase{"narrow", {-4, 10, 3}, {0, 0, 20}, 20, 320, 480},
                                           CameraCase{"overhead", {3, 50, 20}, {3, 0, 20.01f}, 60, 400, 1200, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// Orthographic: the screen point does not depend on the depth, the projection matrix puts points
// where WorldToViewportPoint says, and a half height of 10 spans the screen's height 20 units.
TEST(Camera, OrthographicKeepsSizesAtAnyDepth) {
    Scene scene;
    GameObject& o = scene.CreateGameObject("Camera");
    Camera& camera = o.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10.0f;
    camera.SetScreenSize(500, 1000);
    // 1000 pixels over 20 units is 50 pixels a unit, so (2, 3) lands at x = 250 + 100 = 350 and y
    // = 500 + 150 = 650, whatever its z.
    const glm::vec3 near = camera.WorldToScreenPoint({2, 3, 5});
    const glm::vec3 far = camera.WorldToScreenPoint({2, 3, 500});
    EXPECT_NEAR(near.x, far.x, 1e-3f);
    EXPECT_NEAR(near.y, far.y, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10, 5}).y - camera.WorldToScreenPoint({0, -10, 5}).y, 1000.0f, 1e-2f);
    // Clip space runs from -1 to 1 and the viewport from 0 to 1, hence the half and the offset
    // below. The half width is 10 * 0.5 = 5, so x = 2 gives 0.4 in clip space and 0.7 in the
    // viewport.
    const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(2, 3, 5, 1);
    const glm::vec3 viewport = camera.WorldToViewportPoint({2, 3, 5});
    EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-5f);
    // Orthographic rays are parallel, so two far corners of the screen must share one direction
    // exactly; only their origins differ.
    EXPECT_EQ(camera.ScreenPointToRay({10, 900}).direction, camera.ScreenPointToRay({490, 20}).direction);
}

TEST(Camera, PointsBehindReportNegativeDepth) {
    Scene scene;
    GameObject& o = scene.CreateGameObject("Camera");
    Camera& camera = o.AddComponent<Camera>();
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    // A point on the camera's own plane must not divide by zero.
    const glm::vec3 onPlane = camera.WorldToViewportPoint({1, 0, 0});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
}

// The view is remembered between projections: moving the camera, or the rig it hangs from,
// must show in the very next one.
TEST(Camera, ProjectionsFollowTheCameraAndItsParents) {
    Scene scene;
    GameObject& rig = scene.CreateGameObject("Rig");
    GameObject& o = scene.CreateGameObject("Camera", &rig.transform());
    Camera& camera = o.AddComponent<Camera>();
    const glm::vec3 target{0, 0, 10};
    EXPECT_NEAR(camera.WorldToViewportPoint(target).z, 10.0f, 1e-4f);
    // The rig is still at the origin, so the camera stands at z = 4 and the depth falls to 6.
    // Moving the rig to -2 then puts the camera at z = 2, which gives 8.
    o.transform().SetLocalPosition({0, 0, 4});
    EXPECT_NEAR(camera.WorldToViewportPoint(target).z, 6.0f, 1e-4f);
    rig.transform().SetPosition({0, 0, -2});
    EXPECT_NEAR(camera.WorldToViewportPoint(target).z, 8.0f, 1e-4f);
    // A half turn about y swings the camera's local offset of 4 to the other side of the rig, to z
    // = -6, facing -z. The target is then 16 units behind it.
    rig.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_LT(camera.WorldToViewportPoint(target).z, 0.0f);
}

TEST(Camera, BadSettingsStillGiveAUsableProjection) {
    Scene scene;
    Camera& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    // These fields are plain data that accept anything, so the projection has to cope when it is
    // built. A zero angle, a negative near plane and a far plane nearer than the near one could
    // each lead to a division by zero or a flipped range.
    camera.fieldOfView = 0.0f;
    camera.nearClipPlane = -1.0f;
    camera.farClipPlane = -10.0f;
    camera.SetScreenSize(0, -5);
    // Both sizes are raised to one pixel, which keeps the aspect ratio from dividing by zero. The
    // ray below goes through the middle of that single pixel.
    EXPECT_EQ(camera.pixelWidth(), 1);
    EXPECT_EQ(camera.pixelHeight(), 1);
    const glm::mat4 p = camera.projectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    EXPECT_TRUE(std::isfinite(camera.ScreenPointToRay({0.5f, 0.5f}).direction.x));
}

TEST(Camera, NearFadeRunsFromGoneAtTheStartToSolidAtTheEnd) {
    struct Case {
        float start, end, distance, fade;
    };
    // Fields are in the order start, end, distance, fade, while NearFade takes the distance first.
    // Equal start and end leave no span to divide by, and a NaN distance counts as solid.
    const Case cases[] = {
        {4.0f, 8.0f, 2.0f, 0.0f},   {4.0f, 8.0f, 4.0f, 0.0f}, {4.0f, 8.0f, 6.0f, 0.5f},
        {4.0f, 8.0f, 8.0f, 1.0f},   {4.0f, 8.0f, 30.0f, 1.0f},
        {5.0f, 5.0f, 4.9f, 0.0f},   {5.0f, 5.0f, 5.1f, 1.0f},  // a sharp edge
        {0.0f, 0.0f, 0.5f, 1.0f},                              // off: everything in front is solid
        {4.0f, 8.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Camera::NearFade(c.distance, c.start, c.end), c.fade)
            << c.start << ".." << c.end << " at " << c.distance;
    }
    // Distance 5 is a quarter of the way from 4 to 8, where a straight ramp would give exactly
    // 0.25. The curve must lie below that and still pass through 0.5 at the middle.
    EXPECT_LT(Camera::NearFade(5.0f, 4.0f, 8.0f), 0.25f) << "eased in";
}

TEST(Camera, ViewHeightGrowsWithDistanceOnlyInPerspective) {
    Scene scene;
    Camera& camera = scene.CreateGameObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 90.0f;
    // The height is 2 * distance * tan(half the angle): 2 * 3 * tan(45°) = 6.
    EXPECT_NEAR(camera.ViewHeightAt(3.0f), 6.0f, 1e-4f);
    // Matches what the screen shows: a unit upright at that distance spans a sixth of it.
    const float pixels = camera.WorldToScreenPoint({0, 1, 3}).y - camera.WorldToScreenPoint({0, 0, 3}).y;
    EXPECT_NEAR(pixels / static_cast<float>(camera.pixelHeight()), 1.0f / 6.0f, 1e-4f);
    camera.orthographic = true;
    camera.orthographicSize = 4.0f;
    EXPECT_FLOAT_EQ(camera.ViewHeightAt(1.0f), 8.0f);
    EXPECT_FLOAT_EQ(camera.ViewHeightAt(50.0f), 8.0f);
}

TEST(Camera, MainIsTheFirstEnabledCamera) {
    Scene scene;
    // Camera::Main searches the active scene, so this scene has to be active before the first
    // call.
    scene.MakeActive();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = scene.CreateGameObject("First").AddComponent<Camera>();
    Camera& second = scene.CreateGameObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &first);
    // Main has to look again on each call: a switched-off camera is passed over though it still
    // exists, and a destroyed one must not be returned.
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    scene.DestroyImmediate(second.gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
