/*
 * Plays the chip mini game as a small state machine that does one thing per frame. Step first
 * finishes what is under way, a tap's release, a drag or the wait after a drop, and only then
 * looks for the play button or plans a new drag. All of it goes through engine::Input as pointer
 * events, so a press must be followed by its release in a later Step before another press begins.
 */
#include "MiniGameBot.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "minigame/ChipCard.h"
#include "minigame/ChipMiniGame.h"
#include "minigame/MiniGameDisplay.h"
#include "squad/GunSlotHandler.h"
#include "squad/PetGunController.h"
#include "squad/SkillBase.h"

#include <glm/glm.hpp>

namespace {

// A drag slides over this many frames, then holds still a few before letting go, as a finger
// that aims.
constexpr int SlideFrames = 12;
constexpr int HoldFrames = 3;
// A card takes 0.3 s to settle into its slot.
constexpr int SettleFrames = 24;

}  // namespace

// Clears all three waiting states, so the next Step starts by choosing a new action.
void MiniGameBot::Reset() {
    _drag.reset();
    _tapRelease.reset();
    _settleFrames = 0;
}

bool MiniGameBot::Step(ChipMiniGame& miniGame, const PetGunController* mainGun, const engine::Camera& camera) {
    if (_tapRelease) {
        engine::Input::PointerReleased(_tapRelease->x, _tapRelease->y);
        _tapRelease.reset();
        return true;
    }
    if (_drag) return ContinueDrag();
    if (_settleFrames > 0) {
        --_settleFrames;
        return true;
    }
    // The play button goes before any further drag, so cards may stay on the table once it can be
    // pressed.
    if (TapPlayButton(miniGame)) return true;
    _drag = PlanDrag(miniGame, mainGun, camera);
    if (!_drag) return false;
    // The press takes a frame of its own; ContinueDrag moves the pointer from the next Step on.
    engine::Input::PointerPressed(_drag->from.x, _drag->from.y);
    return true;
}

bool MiniGameBot::ContinueDrag() {
    Drag& drag = *_drag;
    ++drag.frame;
    if (drag.frame <= SlideFrames + HoldFrames) {
        // Frame 6 gives 6 / 12 = 0.5, halfway. From frame 12 the value stays at 1, so frames 13 to
        // 15 hold still over the slot, and frame 16 releases.
        const float t = std::min(static_cast<float>(drag.frame) / SlideFrames, 1.0f);
        const glm::vec2 at = glm::mix(drag.from, drag.to, t);
        engine::Input::PointerMoved(at.x, at.y);
        return true;
    }
    engine::Input::PointerReleased(drag.to.x, drag.to.y);
    _drag.reset();
    _settleFrames = SettleFrames;
    return true;
}

bool MiniGameBot::TapPlayButton(ChipMiniGame& miniGame) {
    MiniGameDisplay* display = miniGame.miniGameDisplay.get();
    engine::Button* button = display ? display->PlayButton() : nullptr;
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    // Where the button is now: the UI lays itself out only when the pointer does something.
    engine::UiLayout::Refresh(button->scene());
    const auto corners = engine::RectTransform::Of(button->gameObject()).GetWorldCorners();
    // The midpoint of two opposite corners is the centre of the button.
    const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
    engine::Input::PointerPressed(centre.x, centre.y);
    _tapRelease = centre;
    return true;
}

std::optional<MiniGameBot::Drag> MiniGameBot::PlanDrag(const ChipMiniGame& miniGame, const PetGunController* mainGun,
                                                       const engine::Camera& camera) {
    const ChipCard* best = nullptr;
    for (const auto& ref : miniGame.PlacedCards()) {
        const ChipCard* card = ref.get();
        if (!card || !card->IsActive() || !card->chipSkill()) continue;
        // Among equal tiers the first on the table.
        if (!best || card->chipSkill()->tier > best->chipSkill()->tier) best = card;
    }
    // No usable card or no gun means no drag, and Step reports that it had nothing to do.
    if (!best || !mainGun) return std::nullopt;
    for (const auto& slot : mainGun->GunSlotHandlers()) {
        const engine::GameObject* place = slot ? slot->ChipCardParentSlot() : nullptr;
        const engine::Transform* anchor = place ? place->transform().parent() : nullptr;
        // A null slot leaves the anchor null too, so this test must come before the slot is asked
        // for its card.
        if (!anchor || slot->PlacedChipCard()) continue;
        // Aim at the middle of the slot's box, where the drop ray must land.
        const engine::Collider* box = anchor->gameObject().GetComponent<engine::Collider>();
        const glm::vec3 target = box ? box->bounds().center : anchor->position();
        // Both ends are projected once, at the press; the drag does not follow later movement of
        // the camera, card or slot.
        return Drag{glm::vec2(camera.WorldToScreenPoint(best->transform().position())),
                    glm::vec2(camera.WorldToScreenPoint(target))};
    }
    return std::nullopt;
}
