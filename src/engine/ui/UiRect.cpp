/*
 * Overlaps are taken corner by corner; edges that merely touch leave no area and give size zero.
 */
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

namespace engine {

UiRect UiRect::Intersect(const UiRect& other) const {
    const glm::vec2 lo = glm::max(min, other.min);
    const glm::vec2 hi = glm::min(max(), other.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return {lo, {0, 0}};
    return {lo, hi - lo};
}

}  // namespace engine
