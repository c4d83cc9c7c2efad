#pragma once
// The view the game is seen through: a perspective camera at its object's transform looking
// along its forward (+z), with the scene's fog and the sky behind everything. An orthographic
// camera (tools such as the level map) sees a box instead of a pyramid: sizes do not shrink with
// distance.
//
// Screen points are pixels from the bottom-left corner, y up (as Input reports the pointer);
// viewport points run 0..1 over the screen the same way. In both, z is the distance in front
// of the camera along its forward axis — negative for points behind it, whose x and y are then
// meaningless. The platform loop tells the camera the screen size every frame; until then it
// assumes the phone-shaped 540×960.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/render/Ray.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <limits>

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    bool orthographic = false;
    // Orthographic: half the view's height in world units (the width follows the aspect).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Linear fog by distance from the camera: none before the start, only `fogColor` past the
    // end. An end at or before the start is a sharp wall at the start.
    bool fogEnabled = true;
    float fogStartDistance = 40.0f;
    float fogEndDistance = 140.0f;
    Color fogColor{0.99f, 0.89f, 0.80f, 1.0f};

    // The sky is a vertical gradient by view direction: `skyBottomColor` at and below the
    // horizon, `skyTopColor` straight up. Keep the fog colour close to the bottom colour so
    // the distant road fades into the horizon.
    Color skyTopColor{0.52f, 0.74f, 0.96f, 1.0f};
    Color skyBottomColor{0.99f, 0.89f, 0.80f, 1.0f};

    // Renderers that ask for it thin out as they come nearer than `nearFadeEnd` along the view
    // and are gone at `nearFadeStart`, so something the camera is about to pass never covers
    // the view. An end at or before the start hides them sharply at the start; both 0: off.
    float nearFadeStart = 0.0f;
    float nearFadeEnd = 0.0f;
    // 1 (solid) at and beyond the end, 0 (gone) at and before the start, smooth between.
    static float NearFade(float distance, float start, float end);
    float NearFade(float distance) const { return NearFade(distance, nearFadeStart, nearFadeEnd); }

    // Sizes below one pixel are raised to one.
    void SetScreenSize(int widthPixels, int heightPixels);
    int pixelWidth() const { return _pixelWidth; }
    int pixelHeight() const { return _pixelHeight; }
    float aspect() const { return static_cast<float>(_pixelWidth) / static_cast<float>(_pixelHeight); }

    // World to view space (x right, y up, z forward); the transform's scale is ignored.
    const glm::mat4& worldToCameraMatrix() const;
    // View space to clip space, OpenGL depth range (−1..1).
    glm::mat4 projectionMatrix() const;

    // The height in world units the view spans at `distance` in front of the camera (the same
    // at every distance for an orthographic camera).
    float ViewHeightAt(float distance) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the point, away from the camera.
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // The first enabled camera of the active scene; nullptr when there is none.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;

    // Only what scenes author; the rest is set by code (framing, fog per stage, sky per theme).
    static void Describe(TypeDescriptor<Camera>& d);

private:
    // The point in view space at viewport (x, y) and distance z.
    glm::vec3 ViewportToView(const glm::vec3& viewport) const;
    float TanHalfFov() const;
    float OrthographicHalfHeight() const;

    int _pixelWidth = 540;
    int _pixelHeight = 960;
    // worldToCameraMatrix as of the transform's version `_viewVersion` (0: none yet): world
    // labels and health bars project several points a frame each through an unmoved camera.
    mutable glm::mat4 _view{1.0f};
    mutable std::uint64_t _viewVersion = 0;
    // TanHalfFov for the field of view `_tanFor` (NaN: none yet, and never equal to anything).
    mutable float _tanFor = std::numeric_limits<float>::quiet_NaN();
    mutable float _tanHalfFov = 0.0f;
};

}  // namespace engine
