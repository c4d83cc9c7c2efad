#pragma once
// One pointer event as the platform feeds it to Input: what the recorder keeps and a replay
// feeds back. Coordinates are Input's (pixels, origin bottom-left, y up).

namespace engine {

struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Move;
    float x = 0.0f;
    float y = 0.0f;
    int touchId = 0;

    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
