/*
 * Receives chips at the end of the belt, stacks them and passes their skills on. Pushed chips go
 * straight to the belt, whose completion event, subscribed to in Initialize, brings them back to
 * the handler here. The collected count drives both the stacking height and the arm's angle.
 */
#include "minigame/ItemConsumeStation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigame/ConveyorBelt.h"
#include "minigame/MiniGameChipItem.h"

namespace {

// Each chip lies this much above the one before it.
constexpr float StackStep = 0.1f;
// The shuffler arm turns this many degrees for every chip.
constexpr float ArmDegreesPerChip = 3.6f;
constexpr float ArmTurnDuration = 0.3f;

}  // namespace

void ItemConsumeStation::Describe(engine::TypeDescriptor<ItemConsumeStation>& d) {
    d.Field("consumePoint", &ItemConsumeStation::consumePoint).Required();
    d.Field("conveyorBelt", &ItemConsumeStation::conveyorBelt).Required();
    d.Field("shufflerArmTransform", &ItemConsumeStation::shufflerArmTransform);
    d.Field("consumeDuration", &ItemConsumeStation::consumeDuration).Range(0, 10);
}

void ItemConsumeStation::Initialize() {
    if (ConveyorBelt* belt = conveyorBelt.get()) {
        belt->Initialize();
        belt->OnMiniGameItemTransportationCompleted.Subscribe(
            *this, [this](MiniGameChipItem& item) { ConveyorBelt_OnMiniGameItemTransportationCompleted(item); });
    }
    _collectedItemCount = 0;
    _collectedItems.clear();
    _isInitialized = true;
}

void ItemConsumeStation::SetConveyorBeltLength(float beltLength) {
    if (ConveyorBelt* belt = conveyorBelt.get()) belt->SetLength(beltLength);
}

void ItemConsumeStation::PushMiniGameItemToConveyorBelt(MiniGameChipItem& item) {
    if (ConveyorBelt* belt = conveyorBelt.get()) belt->CollectItem(item);
}

void ItemConsumeStation::ConveyorBelt_OnMiniGameItemTransportationCompleted(MiniGameChipItem& item) {
    engine::Transform& chip = item.transform();
    const engine::GameObject* point = consumePoint.get();
    // Without a consume point the chips stack on the station itself.
    const engine::Transform& base = point ? point->transform() : transform();
    // The count is read before it goes up: the first chip lies at the base, the third at 2 × 0.1 =
    // 0.2 above it.
    const glm::vec3 stacked = base.position() + base.up() * (StackStep * static_cast<float>(_collectedItemCount));
    engine::Tweens::CreateSequence()
        .Append(engine::Tweens::Move(chip, stacked, consumeDuration))
        .Join(engine::Tweens::Scale(chip, 1.0f, consumeDuration))
        .SetLink(gameObject());
    ++_collectedItemCount;
    _collectedItems.emplace_back(&item);
    if (engine::GameObject* arm = shufflerArmTransform.get()) {
        // Stops a turn still running so two tweens don't drive the arm at once. No notch is lost,
        // since the target is an absolute angle: 3 chips give 10.8 degrees, 110 chips give 396.
        engine::Tweens::Kill(arm->transform());
        engine::Tweens::LocalRotate(arm->transform(), {ArmDegreesPerChip * static_cast<float>(_collectedItemCount), 0.0f, 0.0f},
                                    ArmTurnDuration, engine::Tweens::RotateMode::FastBeyond360);
    }
    // Raised as soon as the chip arrives, while its move onto the stack is still starting.
    OnMiniGameItemConsumed.Raise(item.Skill());
}
