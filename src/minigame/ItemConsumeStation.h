#pragma once
// The mini game's station at the end of the belt: chips arriving on the belt are stacked on
// its consume point, each a little above the last, the shuffler arm (when there is one) turns a
// notch per chip, and the chip's skill is handed on to the mini game.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <vector>

class ConveyorBelt;
class MiniGameChipItem;
class SkillBase;

class ItemConsumeStation : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::GameObject> consumePoint;
    engine::Ref<ConveyorBelt> conveyorBelt;
    engine::Ref<engine::GameObject> shufflerArmTransform;  // optional
    float consumeDuration = 0.2f;

    // Initialises the belt and listens for the chips it delivers; nothing counted yet.
    void Initialize();
    void SetConveyorBeltLength(float beltLength);
    void PushMiniGameItemToConveyorBelt(MiniGameChipItem& item);

    bool IsInitialized() const { return _isInitialized; }
    int CollectedItemCount() const { return _collectedItemCount; }
    const std::vector<engine::Ref<MiniGameChipItem>>& CollectedItems() const { return _collectedItems; }

    // (the arriving chip's skill; none when its tier had no skill)
    engine::Event<SkillBase*> OnMiniGameItemConsumed;

    void OnDestroy() override { OnMiniGameItemConsumed.Clear(); }

    static void Describe(engine::TypeDescriptor<ItemConsumeStation>& d);

private:
    void ConveyorBelt_OnMiniGameItemTransportationCompleted(MiniGameChipItem& item);

    bool _isInitialized = false;
    int _collectedItemCount = 0;
    std::vector<engine::Ref<MiniGameChipItem>> _collectedItems;
};
