#pragma once
// A finger drawn where the pointer is, for screen recordings of the game (on only while the
// configuration's EnableCursorImage is set; the system pointer is hidden meanwhile): an open hand
// while the pointer is up, a closed one while it is down, squeezed to `clickScale`, and a ring
// that flashes and grows on every press.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "engine/tween/Sequence.h"

#include <glm/vec2.hpp>

namespace engine {
class Image;
}

class ImageCursorWidget : public engine::Component {
public:
    static constexpr float ClickGrowScale = 1.5f;
    static constexpr float ClickFadeDuration = 0.2f;
    static constexpr float ScaleEaseRate = 20.0f;

    // Authored; none of them may catch touches.
    engine::Ref<engine::Image> cursorImageOpen;
    engine::Ref<engine::Image> cursorImageClosed;
    engine::Ref<engine::Image> clickImage;
    float clickScale = 0.85f;
    engine::Color clickColor = engine::Color::White();

    // After every frame's updates, so it shows this frame's pointer.
    void LateUpdate() override;
    void OnDisable() override;

    static void Describe(engine::TypeDescriptor<ImageCursorWidget>& d);

private:
    void FollowPointer(engine::Image& image, glm::vec2 screenPosition) const;
    void PlayClick(engine::Image& click);
    void ShowSystemCursor(bool shown);

    engine::Sequence _clickImageSequence;
    bool _systemCursorHidden = false;
    float _handScale = 1.0f;
};
