#pragma once
// How the headless bot plays a chip mini game, through the pointer like a player: it drags the
// best card left on the table (highest tier first, table order among equals) onto the main
// gun's first empty slot, one drag at a time, and taps the play button once it works. Each
// drag presses on the card, slides over a few frames to the slot and lets go there, so the
// real card handler does the picking and the dropping.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

class ChipMiniGame;
class PetGunController;

namespace engine {
class Camera;
}  // namespace engine

class MiniGameBot {
public:
    // One frame of play on the mini game with the character's main gun; false when there was
    // nothing to do this frame.
    bool Step(ChipMiniGame& miniGame, const PetGunController* mainGun, const engine::Camera& camera);
    // Forget a drag in progress (the mini game ended under it).
    void Reset();

private:
    struct Drag {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int frame = 0;
    };

    bool TapPlayButton(ChipMiniGame& miniGame);
    // The best card on the table and the first empty slot, on the screen.
    static std::optional<Drag> PlanDrag(const ChipMiniGame& miniGame, const PetGunController* mainGun,
                                        const engine::Camera& camera);
    bool ContinueDrag();

    std::optional<Drag> _drag;
    // A tap is pressed this frame and released the next.
    std::optional<glm::vec2> _tapRelease;
    // Frames to wait after a drop, while the card settles into its slot.
    int _settleFrames = 0;
};
