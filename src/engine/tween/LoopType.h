#pragma once
// How a looping tween or sequence starts its next loop.

#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
    // Jumps back to the start.
    Restart,
    // Plays backwards, then forwards again.
    Yoyo,
    // Each loop continues from where the last one ended (a spin of 360 degrees per loop keeps
    // turning). Only for straight-line tweens; others loop as Restart.
    Incremental,
};

}  // namespace engine
