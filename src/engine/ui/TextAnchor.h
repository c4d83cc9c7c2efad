#pragma once
// Where content sits inside a rectangle: text in its label, children in a layout group.
// The order (rows top to bottom, columns left to right) lets column = value % 3 and
// row = value / 3.

#include "engine/text/TextLayout.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and along y measured from the top.
constexpr float HorizontalFraction(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
constexpr float VerticalFractionFromTop(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

constexpr HorizontalAlignment HorizontalOf(TextAnchor anchor) {
    return static_cast<HorizontalAlignment>(static_cast<int>(anchor) % 3);
}
constexpr VerticalAlignment VerticalOf(TextAnchor anchor) {
    return static_cast<VerticalAlignment>(static_cast<int>(anchor) / 3);
}

template <typename E>
class EnumDescriptor;
// The names content writes ("MiddleCenter"); defined with the text label.
void DescribeEnum(EnumDescriptor<TextAnchor>& d);

}  // namespace engine
