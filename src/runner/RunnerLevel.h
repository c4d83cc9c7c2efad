#pragma once
// One built level: the component on the root of a level's object tree. Its managers (roads,
// obstacles, math gates, mini-game items) sit on the root's direct children; the level
// initialises them in order (the road manager first, so every other manager finds the road
// built), finds them by type through a per-level cache, lists what can be aimed at, knows
// which mini game owns a stretch of road and runs the ending show.
//
// Built inactive and uninitialised by the level manager, which calls Initialize() right after
// instantiating the level; destroyed with its object, and everything in it with it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeDescriptor.h"
#include "runner/RunnerLevelManagerBase.h"

#include <functional>
#include <map>
#include <typeindex>
#include <vector>

class IAimable;
class MiniGameBase;
class RoadManager;

class RunnerLevel : public engine::Component {
public:
    // Initialises the managers in GetManagers() order, then the mini games, then places the
    // authored level objects on the road by their road coordinates.
    void Initialize();

    // The road manager first, then the first manager of each direct child of the root in child
    // order (the road manager is not listed twice). Deeper managers are not found.
    std::vector<RunnerLevelManagerBase*> GetManagers() const;

    // The manager of type T (or derived from T) on a direct child of the root, or null. Found
    // ones are cached for the level's lifetime; a miss is searched again next time.
    template <typename T>
    T* GetManager() {
        T* manager = nullptr;
        if (TryGetManagerFromCachedTable(manager)) return manager;
        for (engine::Transform* child : transform().children()) {
            auto* candidate = child->gameObject().GetComponent<RunnerLevelManagerBase>();
            if (auto* found = dynamic_cast<T*>(candidate)) {
                AddManagerToCachedTable(found);
                return found;
            }
        }
        return nullptr;
    }
    // The cached manager of type T when alive.
    template <typename T>
    bool TryGetManagerFromCachedTable(T*& manager) const {
        const auto found = _allManagersTable.find(std::type_index(typeid(T)));
        manager = found == _allManagersTable.end() ? nullptr : dynamic_cast<T*>(found->second.get());
        return manager != nullptr;
    }
    // The first entry for a type is never replaced.
    template <typename T>
    void AddManagerToCachedTable(T* manager) {
        _allManagersTable.try_emplace(std::type_index(typeid(T)), manager);
    }

    // Everything in the level bullets may aim at: the managers' targets (obstacles) first,
    // then the pre-ending road's blocks. Taken when called; hold it for this frame only.
    std::vector<IAimable*> GetAllAimables() const;
    // The first mini game whose affected stretch holds the distance (ends included), or null.
    MiniGameBase* GetMiniGameFromDistance(float distance) const;
    // Runs the ending area's show and calls `onComplete` when it ends; at once without one.
    void PlayEndingSequence(std::function<void()> onComplete);
    // Every manager's OnLevelRefresh.
    void RefreshLevel();
    // Does nothing when unchanged; otherwise switches the level and every manager whose
    // state differs.
    void SetActiveState(bool isActive);

    RoadManager* roadManager() const { return _roadManager.get(); }
    // For levels put together in code; authored levels name it.
    void SetRoadManager(RoadManager* roadManager);
    // Under the road manager, in hierarchy order; filled by Initialize().
    const std::vector<engine::Ref<MiniGameBase>>& AllMiniGames() const { return _allMiniGames; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsActive() const { return _isActive; }

    static void Describe(engine::TypeDescriptor<RunnerLevel>& d);

private:
    void InitializeMiniGames();
    void PlaceLevelObjects();

    std::map<std::type_index, engine::Ref<RunnerLevelManagerBase>> _allManagersTable;
    engine::Ref<RoadManager> _roadManager;
    bool _isInitialized = false;
    bool _isActive = false;
    std::vector<engine::Ref<MiniGameBase>> _allMiniGames;
};
