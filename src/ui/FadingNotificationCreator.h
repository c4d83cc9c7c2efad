#pragma once
// Floating notifications: the money texts that rise from a destroyed enemy or block in the world,
// or from a point of the screen on the notification canvas. Items are made from the templates in
// fadingNotificationItems (at least one per space in use) and reused once they have finished.
// Unless forced, a request sooner than MinNotificationInterval after the last shown one is
// dropped; its completion still runs at once.
//
// World texts that pay at once stack instead of crossing: a new one starts stackSpacing above
// any live one within stackRadius of it (across the up axis) that it would land on, and while
// they rise a text is kept at least stackSpacing above a near one below it (on an ease-in
// curve the older text, further along, rises faster and would run into the newer one).

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/reflect/EnumDescriptor.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

class FadingNotificationItemBase;
class FadingNotificationItemWorld;

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class TemplateLibrary;
}  // namespace engine

class FadingNotificationCreator : public engine::Singleton<FadingNotificationCreator> {
public:
    enum class CreationSpace : int { World = 0, UI = 1 };
    friend void DescribeEnum(engine::EnumDescriptor<CreationSpace>& d) {
        d.Value("World", CreationSpace::World).Value("UI", CreationSpace::UI);
    }

    // Authored in the main scene.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> canvasItemContainer;
    // Authored.
    float hoverDistance = 50.0f;   // world units
    float hoverDistanceUI = 5.0f;  // canvas units
    std::vector<std::string> fadingNotificationItems;  // template names
    float MinNotificationInterval = 0.1f;
    float stackSpacing = 0.0f;  // world units; 0: world texts do not stack
    float stackRadius = 0.0f;   // world units
    // Where the item templates are found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    // World: from `position` to `position` + direction × hoverDistance. UI: from the screen
    // point of `position` (seen by the main camera) to that point moved by direction (x, y) ×
    // hoverDistanceUI, both on the container's plane.
    void ShowNotification(const std::string& notificationText, const glm::vec3& position,
                          const glm::vec3& direction, CreationSpace space, bool forceShow,
                          std::function<void()> onComplete = {});
    // Switches every running item off, without their completions.
    void CollectAllAliveFadingNotificationItems();

    // An idle item of the space, else a new one; null when no template of that space exists.
    FadingNotificationItemBase* GetFadingNotificationItem(CreationSpace space);
    bool TryGetNotificationItemFromPool(CreationSpace space, FadingNotificationItemBase*& item) const;
    FadingNotificationItemBase* CreateFadingNotificationItem(CreationSpace space);

    // Every item made so far.
    const std::vector<engine::Ref<FadingNotificationItemBase>>& Items() const { return _fadingNotificationItemsPool; }

    // Keeps the live world texts apart.
    void LateUpdate() override;

    static void Describe(engine::TypeDescriptor<FadingNotificationCreator>& d);

private:
    const engine::TemplateLibrary* Templates() const;
    // The live world items whose position lies within stackRadius of `position` across the up
    // axis (every live one for a null position), lowest first, into _stack.
    void GatherStack(const glm::vec3* position);
    bool Near(const glm::vec3& a, const glm::vec3& b) const;

    bool _isInitialized = false;
    std::vector<engine::Ref<FadingNotificationItemBase>> _fadingNotificationItemsPool;
    // The space of each template once one instance of it was made (-1: not known yet).
    std::vector<int> _templateSpaces;
    engine::Ref<engine::Camera> _camera;
    float _lastNotificationTime = 0.0f;
    std::vector<FadingNotificationItemWorld*> _stack;  // reused each frame
};
