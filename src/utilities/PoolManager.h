#pragma once
// The shared pools of effects and pickups that appear often (particle bursts, money piles): one
// pool per key, each filled on demand from its entry's template. A get hands out the most
// recently returned object of that key (activated, wherever it was left; the caller places it)
// or a new one; a release deactivates the object, takes it off any parent it was hung on (it
// stays where it is in the world) and keeps it for the next get. A key without a
// pool gives null and releases nothing: the effect simply does not appear.
//
// The game manager initialises the one PoolManager at start-up; the pools then live for the
// whole run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/ObjectPool.h"
#include "engine/reflect/TypeDescriptor.h"
#include "utilities/PooledObjPair.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class TemplateLibrary;
}  // namespace engine

class PoolManager : public engine::Component {
public:
    using Pool = engine::ObjectPool<engine::Ref<engine::GameObject>>;
    static constexpr std::size_t DefaultCapacity = 10;
    static constexpr std::size_t MaxSize = 10000;

    // Authored: the pools to make, keys unique.
    std::vector<PooledObjPair> PooledObjPairs;
    // Where the templates are found; null means the active game content's templates.
    const engine::TemplateLibrary* templateLibrary = nullptr;

    // Makes one pool per entry, in order. A key listed twice keeps its first entry (logged).
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }

    engine::GameObject* TryGetObjFromPool(std::string_view key);
    // As TryGetObjFromPool; the object goes back to its pool by itself after `duration` seconds
    // of game time, unless it was destroyed meanwhile (with a parent it was attached to). Never
    // release such an object by hand.
    engine::GameObject* TryGetObjFromPoolWithTimer(std::string_view key, float duration);
    void ReleaseToPool(std::string_view key, engine::GameObject& object);
    // The first entry with this key, or null.
    const PooledObjPair* TryGetPooledObj(std::string_view key) const;

    // The pool of a key, or null.
    const Pool* GetPool(std::string_view key) const;

    // Sends the timed objects that are due back to their pools.
    void Update() override;

    static void Describe(engine::TypeDescriptor<PoolManager>& d);

private:
    // A timed object waiting to go back; kept in a list instead of a timer each, so that taking
    // an effect for every bullet hit allocates nothing once the list has grown.
    struct TimedRelease {
        engine::Ref<engine::GameObject> object;
        Pool* pool;
        double dueTime;
    };

    Pool* FindPool(std::string_view key) const;
    engine::Ref<engine::GameObject> Create(const std::string& templateName);
    const engine::TemplateLibrary* Templates() const;

    std::map<std::string, std::unique_ptr<Pool>, std::less<>> _objectPools;
    std::vector<TimedRelease> _timedReleases;
    bool _isInitialized = false;
};
