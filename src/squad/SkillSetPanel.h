#pragma once
// The active skills on the gameplay screen: one item per chip slot of the main gun, each
// showing the skill in that position of the skill manager's active skills, or nothing. Every
// change of the active skills rebuilds the items from scratch; after a shuffle gate they roll.
// The gameplay panel prepares it when shown, hides it in the mini game and unloads it when no
// level is loaded.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"

#include <string>
#include <vector>

class SkillManager;
class SkillSetPanelItem;

namespace engine {
class TemplateLibrary;
}

class SkillSetPanel : public engine::Component {
public:
    // Authored: the item template and the layout group the items are placed in.
    std::string itemTemplate;
    engine::Ref<engine::GameObject> itemsContainer;
    // Where itemTemplate is found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    void Initialize(SkillManager& skillManager);
    bool IsInitialized() const { return _isInitialized; }
    // As many items as the main gun has slots, showing the active skills.
    void Prepare();
    // Removes surplus items or adds missing ones; with updateItems shows the skills at once.
    void TryCreateItems(int itemCount, bool updateItems);
    void AddItems(int itemCount);
    // The first itemCount items, from the last of them to the first.
    void DeleteItems(int itemCount);
    void UpdateItems(bool isFromShuffle);
    void Unload();
    // Shown on the road, hidden in the mini game.
    void SetVisible(bool visible);
    bool IsVisible() const;

    ::SkillManager* SkillManager() const { return _skillManager.get(); }
    const std::vector<engine::Ref<SkillSetPanelItem>>& Items() const { return _items; }

    static void Describe(engine::TypeDescriptor<SkillSetPanel>& d);

private:
    void SkillManager_OnActiveSkillsChanged(bool isFromShuffle);
    int SlotCount() const;

    bool _isInitialized = false;
    engine::Ref<::SkillManager> _skillManager;
    std::vector<engine::Ref<SkillSetPanelItem>> _items;
};
