/*
 * Turns the camera's fields and its object's transform into view and projection matrices, and maps
 * points between world, viewport and screen. World points go through the cached view matrix and
 * are then projected by hand; the way back runs through ViewportToView, which the rays use as
 * well. The matrix and the point code share TanHalfFov and OrthographicHalfHeight, so an unusable
 * field is replaced the same way in both.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A degenerate field of view or clip range from bad content still gives a usable camera.
constexpr float kMinFov = 1.0f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 0.001f;

}  // namespace

// Both stay at least 1 because aspect() divides by the height and ScreenToWorldPoint by both.
void Camera::SetScreenSize(int widthPixels, int heightPixels) {
    _pixelWidth = std::max(widthPixels, 1);
    _pixelHeight = std::max(heightPixels, 1);
}

float Camera::TanHalfFov() const {
    // Asked for every projected point; the field of view seldom changes.
    if (fieldOfView == _tanFor) return _tanHalfFov;
    // The limits keep the half angle between 0.5 and 89.5 degrees, where the tangent is positive
    // and finite; 60 degrees gives tan 30 = 0.577.
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, kMinFov, kMaxFov) : 60.0f;
    _tanHalfFov = std::tan(glm::radians(fov) * 0.5f);
    // The key is the raw field, not the clamped one, so an out-of-range value still hits the
    // cache. NaN never matches and is worked out on each call.
    _tanFor = fieldOfView;
    return _tanHalfFov;
}

// Never zero or negative, since WorldToViewportPoint divides by it.
float Camera::OrthographicHalfHeight() const {
    return std::isfinite(orthographicSize) && orthographicSize > 1e-4f ? orthographicSize : 5.0f;
}

float Camera::NearFade(float distance, float start, float end) {
    if (!std::isfinite(distance)) return 1.0f;
    if (!(end > start)) return distance <= start ? 0.0f : 1.0f;
    const float t = std::clamp((distance - start) / (end - start), 0.0f, 1.0f);
    // Smoothstep, flat at both ends: with start 2 and end 4, a distance of 2.5 gives t = 0.25 and
    // a fade of about 0.16.
    return t * t * (3.0f - 2.0f * t);
}

float Camera::ViewHeightAt(float distance) const {
    return orthographic ? 2.0f * OrthographicHalfHeight() : 2.0f * TanHalfFov() * distance;
}

const glm::mat4& Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The version moves with any change of the transform or of its parents.
    if (_viewVersion != t.version()) {
        // The translation applies first, then the inverse rotation; the other order would turn the
        // world about its own origin instead of the camera.
        _view = glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
        _viewVersion = t.version();
    }
    return _view;
}

glm::mat4 Camera::projectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, kMinNear);
    // Keeps the far plane beyond the near one, because the projection divides by their difference.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // Left-handed: view z grows away from the camera and maps to depth −1 (near) .. 1 (far).
    if (orthographic) {
        const float h = OrthographicHalfHeight();
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    // Going back from the tangent to the angle brings in the clamped field of view, so the matrix
    // agrees with WorldToViewportPoint.
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfFov()), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    if (orthographic) {
        const float h = OrthographicHalfHeight();
        return {view.x / (h * aspect()) * 0.5f + 0.5f, view.y / h * 0.5f + 0.5f, view.z};
    }
    const float t = TanHalfFov();
    // Projected by hand rather than through the clip matrix, so a point on the camera plane
    // gives large numbers instead of a division by zero.
    const float z = std::abs(view.z) > 1e-6f ? view.z : 1e-6f;
    const float x = view.x / (z * t * aspect());
    const float y = view.y / (z * t);
    // The distance is returned as it was before the guard, so callers can still tell a point
    // behind the camera by its sign.
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(_pixelWidth), v.y * static_cast<float>(_pixelHeight), v.z};
}

// Undoes the projection in WorldToViewportPoint: at 60 degrees, viewport y = 1 and z = 10 give 1 ×
// 0.577 × 10 = 5.77 units up.
glm::vec3 Camera::ViewportToView(const glm::vec3& viewport) const {
    if (orthographic) {
        const float h = OrthographicHalfHeight();
        return {(viewport.x * 2.0f - 1.0f) * h * aspect(), (viewport.y * 2.0f - 1.0f) * h, viewport.z};
    }
    const float t = TanHalfFov();
    return {(viewport.x * 2.0f - 1.0f) * t * aspect() * viewport.z, (viewport.y * 2.0f - 1.0f) * t * viewport.z,
            viewport.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * ViewportToView(viewport);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight), screen.z});
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform& t = transform();
    const float nearPlane = std::max(nearClipPlane, kMinNear);
    if (orthographic) {
        // Parallel rays: from the near plane straight along the view.
        return {t.position() + t.rotation() * ViewportToView({viewport, nearPlane}), t.forward()};
    }
    // Taken at depth 1, so multiplying by nearPlane puts the origin exactly on the near plane; the
    // normalized direction would fall short of it away from the centre.
    const glm::vec3 throughUnit = ViewportToView({viewport, 1.0f});
    const glm::vec3 direction = glm::normalize(t.rotation() * throughUnit);
    return {t.position() + t.rotation() * (throughUnit * nearPlane), direction};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(_pixelWidth), screen.y / static_cast<float>(_pixelHeight)});
}

Camera* Camera::Main() {
    Scene* scene = Scene::Active();
    return scene ? RenderRegistry::Of(*scene).MainCamera() : nullptr;
}

void Camera::Describe(TypeDescriptor<Camera>& d) {
    // The two ranges do not tie the end to the start; NearFade handles an end at or before it.
    d.Field("nearFadeStart", &Camera::nearFadeStart).Range(0, 1000);
    d.Field("nearFadeEnd", &Camera::nearFadeEnd).Range(0, 1000);
}

void Camera::OnEnable() { RenderRegistry::Of(scene()).Add(*this); }

void Camera::OnDisable() { RenderRegistry::Of(scene()).Remove(*this); }

}  // namespace engine
