/*
 * Keeps a row of items in step with the skill manager's active skills, matching item and skill by
 * position. Prepare fits the number of items to the slot count and shows the skills at once, while
 * each OnActiveSkillsChanged event replaces items and lets them roll if a shuffle caused it.
 * Initialize has to come first: without a skill manager the slot count is 0 and no item can be
 * added.
 */
#include "squad/SkillSetPanel.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameContent.h"
#include "squad/SkillManager.h"
#include "squad/SkillSetPanelItem.h"

#include <algorithm>

// templateLibrary is not described here, so it can only be set from code.
void SkillSetPanel::Describe(engine::TypeDescriptor<SkillSetPanel>& d) {
    d.Field("itemTemplate", &SkillSetPanel::itemTemplate).TemplateName<SkillSetPanelItem>().Required();
    d.Field("itemsContainer", &SkillSetPanel::itemsContainer).Required();
}

// The class name needs its leading colons here because the panel has a member function called
// SkillManager that hides it.
void SkillSetPanel::Initialize(::SkillManager& skillManager) {
    _skillManager.Reset(&skillManager);
    skillManager.OnActiveSkillsChanged.Subscribe(*this, [this](bool isFromShuffle) { SkillManager_OnActiveSkillsChanged(isFromShuffle); });
    _items.clear();
    _isInitialized = true;
}

int SkillSetPanel::SlotCount() const {
    const ::SkillManager* skills = _skillManager.get();
    return skills ? skills->TotalSlotCount() : 0;
}

void SkillSetPanel::Prepare() { TryCreateItems(SlotCount(), true); }

void SkillSetPanel::TryCreateItems(int itemCount, bool updateItems) {
    // Counted once before either change, so at most one of the two branches runs: 2 items and a
    // wanted count of 5 add 3.
    const int present = static_cast<int>(_items.size());
    if (itemCount < present) DeleteItems(present - itemCount);
    if (itemCount > present) AddItems(itemCount - present);
    if (updateItems) UpdateItems(false);
}

void SkillSetPanel::AddItems(int itemCount) {
    engine::GameObject* container = itemsContainer.get();
    ::SkillManager* skills = _skillManager.get();
    if (!container || !skills) return;
    const GameContent* content = GameContent::Active();
    const engine::TemplateLibrary* templates = templateLibrary ? templateLibrary : content ? &content->Templates() : nullptr;
    for (int i = 0; i < itemCount; ++i) {
        engine::GameObject* object = templates ? templates->Instantiate(itemTemplate, scene(), &container->transform()) : nullptr;
        SkillSetPanelItem* item = object ? object->GetComponent<SkillSetPanelItem>() : nullptr;
        if (!item) {
            engine::Log::Error("SkillSetPanel: the item template \"{}\" has no SkillSetPanelItem", itemTemplate);
            // An instance without the component is destroyed so that it does not stay in the
            // container. The loop then stops, since the same template would fail again; items
            // added earlier remain.
            if (object) scene().Destroy(*object);
            return;
        }
        // Has to be set before Initialize, which uses it to create the item's tiles.
        item->templateLibrary = templateLibrary;
        item->Initialize(*skills);
        _items.emplace_back(item);
    }
}

void SkillSetPanel::DeleteItems(int itemCount) {
    const int count = std::min(itemCount, static_cast<int>(_items.size()));
    // Going downwards keeps the lower indices valid while erasing. Deleting 2 of 4 items removes
    // index 1, then 0, and the former items 2 and 3 become 0 and 1, so the skills have to be shown
    // anew afterwards.
    for (int i = count - 1; i >= 0; --i) {
        if (SkillSetPanelItem* item = _items[static_cast<std::size_t>(i)].get()) {
            // Out of the layout at once; the object goes at the end of the frame.
            item->gameObject().transform().SetParent(nullptr);
            scene().Destroy(item->gameObject());
        }
        _items.erase(_items.begin() + i);
    }
}

void SkillSetPanel::UpdateItems(bool isFromShuffle) {
    const ::SkillManager* skills = _skillManager.get();
    // Stands in for the active list when there is no manager, so every item is then blanked.
    const std::vector<SkillBase*> none;
    const std::vector<SkillBase*>& active = skills ? skills->ActiveSkills() : none;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        SkillSetPanelItem* item = _items[i].get();
        if (!item) continue;
        if (i < active.size()) {
            item->SetSkill(active[i], isFromShuffle);
        } else {
            // An empty slot never rolls, even after a shuffle.
            item->SetSkill(nullptr, false);
        }
    }
}

void SkillSetPanel::SkillManager_OnActiveSkillsChanged(bool isFromShuffle) {
    DeleteItems(SlotCount());
    // Passes false because the items would otherwise be filled without a roll first; UpdateItems
    // below fills them once with the right flag.
    TryCreateItems(SlotCount(), false);
    UpdateItems(isFromShuffle);
}

void SkillSetPanel::Unload() { DeleteItems(static_cast<int>(_items.size())); }

// Changes only the opacity, so a hidden panel keeps its items and still follows skill changes. The
// canvas group is added on first use, and until then IsVisible counts the panel as shown.
void SkillSetPanel::SetVisible(bool visible) {
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(visible ? 1.0f : 0.0f);
}

bool SkillSetPanel::IsVisible() const {
    const engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    return !group || group->alpha() > 0.0f;
}
