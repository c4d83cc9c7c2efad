/*
 * Turns the authored entries into object pools by key and moves objects between these pools and
 * their users. Initialize has to run first: until then no key has a pool, so gets return null and
 * releases do nothing. A timed get also adds an entry to a list that Update works through, giving
 * each object back once game time reaches its due time. That list holds raw pool pointers, which
 * stay valid because the map owns the pools and nothing here removes one.
 */
#include "utilities/PoolManager.h"

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/GameContent.h"

void PoolManager::Describe(engine::TypeDescriptor<PoolManager>& d) {
    d.Field("PooledObjPairs", &PoolManager::PooledObjPairs);
}

// Resolved anew for each object made, so without an explicit library a pool follows whichever
// content is active at that moment.
const engine::TemplateLibrary* PoolManager::Templates() const {
    if (templateLibrary) return templateLibrary;
    const GameContent* content = GameContent::Active();
    return content ? &content->Templates() : nullptr;
}

engine::Ref<engine::GameObject> PoolManager::Create(const std::string& templateName) {
    const engine::TemplateLibrary* templates = Templates();
    if (!templates) {
        engine::Log::Error("PoolManager has no templates to make \"{}\" from", templateName);
        return {};
    }
    // At the template's own pose, as a root object: pooled effects are placed by their users.
    return engine::Ref<engine::GameObject>(templates->Instantiate(templateName, scene()));
}

void PoolManager::Initialize() {
    for (const PooledObjPair& pair : PooledObjPairs) {
        // The test is against the map, so a second Initialize call also keeps the existing pools,
        // logging each key.
        if (_objectPools.count(pair.Key) != 0) {
            engine::Log::Error("PoolManager: the pool key \"{}\" is listed twice; the first entry is kept", pair.Key);
            continue;
        }
        // Copied because the create action runs long after this loop; later edits to
        // PooledObjPairs do not reach a pool already made.
        const std::string templateName = pair.Template;
        Pool::Actions actions{
            [this, templateName] { return Create(templateName); },
            [](engine::Ref<engine::GameObject>& object) {
                if (engine::GameObject* o = object.get()) o->SetActive(true);
            },
            [](engine::Ref<engine::GameObject>& object) {
                engine::GameObject* o = object.get();
                if (!o) return;
                o->SetActive(false);
                // Back at the root where it lies: kept objects never pile up under (or go with)
                // whatever their last user hung them on.
                o->transform().SetParent(nullptr);
            },
            {},
        };
        _objectPools.emplace(pair.Key, std::make_unique<Pool>(std::move(actions), DefaultCapacity, MaxSize));
    }
    _isInitialized = true;
}

PoolManager::Pool* PoolManager::FindPool(std::string_view key) const {
    const auto found = _objectPools.find(key);
    return found == _objectPools.end() ? nullptr : found->second.get();
}

const PoolManager::Pool* PoolManager::GetPool(std::string_view key) const { return FindPool(key); }

engine::GameObject* PoolManager::TryGetObjFromPool(std::string_view key) {
    Pool* pool = FindPool(key);
    if (!pool) return nullptr;
    // A kept object destroyed meanwhile (its scene closing) is dropped; the pool then makes a new one.
    for (std::size_t attempt = 0, kept = pool->CountInactive(); attempt <= kept; ++attempt) {
        // With three kept objects there are at most four gets: three may yield dead ones, the
        // fourth finds the pool empty and calls Create. If that gives null as well, the caller
        // gets null instead of an endless loop.
        if (engine::GameObject* object = pool->Get().get()) return object;
    }
    return nullptr;
}

engine::GameObject* PoolManager::TryGetObjFromPoolWithTimer(std::string_view key, float duration) {
    engine::GameObject* object = TryGetObjFromPool(key);
    if (!object) return nullptr;
    // A get at 12.0 s with a duration of 3 is due at 15.0. FindPool cannot give null here, since
    // the get above has just used the same pool.
    _timedReleases.push_back({engine::Ref<engine::GameObject>(object), FindPool(key), engine::Time::time() + duration});
    return object;
}

void PoolManager::Update() {
    const double now = engine::Time::time();
    for (std::size_t i = 0; i < _timedReleases.size();) {
        // The index moves on only past an entry that stays; after a removal the same slot holds
        // another entry that still has to be checked.
        if (_timedReleases[i].dueTime > now) {
            ++i;
            continue;
        }
        // The last entry fills the gap, so [A, B, C] with A due becomes [C, B]. Order does not
        // matter, as each entry carries its own due time.
        TimedRelease due = std::move(_timedReleases[i]);
        _timedReleases[i] = std::move(_timedReleases.back());
        _timedReleases.pop_back();
        // One destroyed meanwhile (with a parent it was attached to) is simply forgotten.
        if (engine::GameObject* alive = due.object.get()) due.pool->Release(engine::Ref<engine::GameObject>(alive));
    }
}

void PoolManager::ReleaseToPool(std::string_view key, engine::GameObject& object) {
    if (Pool* pool = FindPool(key)) pool->Release(engine::Ref<engine::GameObject>(&object));
}

const PooledObjPair* PoolManager::TryGetPooledObj(std::string_view key) const {
    for (const PooledObjPair& pair : PooledObjPairs) {
        if (pair.Key == key) return &pair;
    }
    return nullptr;
}
