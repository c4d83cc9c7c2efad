#pragma once
// Clips everything below it (and its own graphic) to its rectangle, for drawing and for the
// pointer alike: scrolling tiles that slide out of their slot disappear at its edge. Nested
// masks clip to their overlap. A rotated mask clips to its screen-aligned bounds.

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

#include <optional>

namespace engine {

class RectMask : public Component {
public:
    // The clip in screen pixels for an object, or none when no enabled mask is above it.
    static std::optional<UiRect> ClipFor(const GameObject& object);

    // Its rectangle's bounds in screen pixels.
    UiRect ScreenRect() const;

    void Awake() override;
};

}  // namespace engine
