#include "engine/core/Scene.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <bit>

namespace engine {

Scene::Scene() {
    if (!_active) _active = this;
}

Scene::~Scene() {
    for (auto& [type, system] : _systems) system->OnSceneClosing();
    for (GameObject* root : RootObjects()) DestroyImmediate(*root);
    _objects.clear();
    _systems.clear();
    if (_active == this) _active = nullptr;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *_objects.back();
    object._sceneSlot = _objects.size() - 1;
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (object.IsDestroying()) return;
    if (delaySeconds <= 0.0f) {
        // Mark the whole tree so nothing in it is updated for the rest of the frame.
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->MarkDestroying();
            for (auto& c : o->_components) c->MarkDestroying();
            o->ForgetComponentLookups();
            for (Transform* child : o->transform().children()) stack.push_back(&child->gameObject());
        }
    }
    _pendingDestroy.push_back({Ref<GameObject>(object), {}, Time::time() + std::max(0.0f, delaySeconds)});
}

void Scene::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    component.gameObject().ForgetComponentLookups();
    _pendingDestroy.push_back({{}, Ref<Component>(component), Time::time()});
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.Alive()) return;
    object.transform().SetParent(nullptr, true);
    DestroyTree(object);
}

void Scene::DestroyTree(GameObject& object) {
    // Children first, so a parent's OnDestroy still sees a consistent (childless) tree.
    while (!object.transform().children().empty()) {
        GameObject& child = object.transform().children().back()->gameObject();
        child.transform().DetachFromParent();
        DestroyTree(child);
    }
    object.MarkDestroying();
    object.ForgetComponentLookups();
    for (auto& c : object._components) {
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
    for (auto& c : object._components) {
        if (c->_awoken) c->OnDestroy();
        Unregister(*c);
        c->EndLifetime();
    }
    object.EndLifetime();
    // Free the object now; its slot in _objects is compacted away at the end of the frame.
    _objects[object._sceneSlot].reset();
    _needsCompaction = true;
}

void Scene::DestroyImmediate(Component& component) {
    if (!component.Alive()) return;
    component.MarkDestroying();
    component.gameObject().ForgetComponentLookups();
    if (component._enabledCalled) {
        component._enabledCalled = false;
        component.OnDisable();
    }
    if (component._awoken) component.OnDestroy();
    Unregister(component);
    component.EndLifetime();
    GameObject& owner = component.gameObject();
    std::erase_if(owner._components, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    owner.ForgetComponentLookups();
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : _objects) {
        if (o && !o->IsDestroying() && o->name() == name) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : _objects) {
        if (o && o->Alive() && !o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

std::size_t Scene::ObjectCount() const {
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(),
                                                  [](auto& o) { return o && o->Alive(); }));
}

void Scene::Register(Component& component) {
    component._sceneSlot = _components.size();
    _components.push_back(&component);
    for (auto& words : _visits) words.resize(_components.size() / 64 + 1);
    RefreshVisits(component);
    component._registration = ++_registrations;
}

std::size_t Scene::FirstSlotAfter(std::uint64_t registration) const {
    // Slots keep registration order (new ones at the end, compaction keeps the order), so the
    // newer ones are the tail; an empty slot in it is passed either way.
    std::size_t slot = _components.size();
    while (slot > 0 && (!_components[slot - 1] || _components[slot - 1]->_registration > registration)) --slot;
    return slot;
}

void Scene::RefreshVisits(Component& component) {
    const std::size_t slot = component._sceneSlot;
    if (slot >= _components.size() || _components[slot] != &component) return;
    SetVisits(slot, !component.IsDestroying() && component.isActiveAndEnabled() ? component._hooks : 0);
}

void Scene::SetVisits(std::size_t slot, std::uint8_t hooks) {
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    for (std::size_t hook = 0; hook < _visits.size(); ++hook) {
        std::uint64_t& word = _visits[hook][slot / 64];
        word = (hooks >> hook) & 1 ? word | bit : word & ~bit;
    }
}

void Scene::LacksHook(Component& component, Hook bit) {
    component._hooks &= static_cast<std::uint8_t>(~bit);
    RefreshVisits(component);
}

void Scene::Unregister(Component& component) {
    if (component._sceneSlot < _components.size() && _components[component._sceneSlot] == &component) {
        _components[component._sceneSlot] = nullptr;
        SetVisits(component._sceneSlot, 0);
    }
    // Out of every remembered lookup that cast it, found by its registration (those lists
    // are in that order), while it is still alive to be compared.
    for (auto& [type, lookup] : _typeLookups) {
        if (component._registration > lookup.seen) continue;
        std::vector<TypedComponent>& found = lookup.found;
        const auto it = std::lower_bound(found.begin(), found.end(), component._registration,
                                         [](const TypedComponent& entry, std::uint64_t registration) {
                                             return entry.component->_registration < registration;
                                         });
        if (it != found.end() && it->component == &component) found.erase(it);
    }
    _needsCompaction = true;
}

void Scene::QueueStart(Component& component) { _startQueue.emplace_back(component); }

void Scene::RunStarts() {
    // Start may create objects whose components queue their own Start: run until empty.
    while (!_startQueue.empty()) {
        // Swapped with a kept buffer so the queues keep their capacity from frame to frame.
        std::vector<Ref<Component>>& queue = _startBatch;
        queue.clear();
        queue.swap(_startQueue);
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c || c->_started || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            c->_started = true;
            c->Start();
        }
    }
}

void Scene::Step(float realDeltaSeconds) {
    _running = true;
    Time::BeginFrame(realDeltaSeconds);
    RunStarts();

    _fixedAccumulator += Time::deltaTime();
    const double fixedStep = Time::fixedDeltaTime();
    int steps = 0;
    // The tolerance keeps a 1/60 frame with a 1/60 fixed step at exactly one step per frame.
    while (_fixedAccumulator + 1e-7 >= fixedStep && steps < 8) {
        _fixedAccumulator -= fixedStep;
        ++steps;
        RunHook(FixedUpdateHook, &Component::FixedUpdate);
        for (auto& [type, system] : _systems) system->FixedStep(static_cast<float>(fixedStep));
    }
    if (steps == 8) _fixedAccumulator = 0;  // too far behind: drop the backlog instead of spiralling
    RunStarts();

    RunHook(UpdateHook, &Component::Update);
    for (auto& [type, system] : _systems) system->Update();

    RunHook(LateUpdateHook, &Component::LateUpdate);
    for (auto& [type, system] : _systems) system->LateUpdate();

    FlushDestroys();
}

void Scene::RunHook(Hook bit, void (Component::*hook)()) {
    // Components registered during the pass wait for the next one.
    const std::size_t count = _components.size();
    const std::vector<std::uint64_t>& words = _visits[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(bit)))];
    for (std::size_t word = 0; word * 64 < count; ++word) {
        const std::uint64_t inRange = word < count / 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (count % 64)) - 1;
        std::uint64_t passed = 0;  // the slots of this word the pass is already beyond
        // The word is read again after every call: a call may switch later components on or off.
        while (const std::uint64_t due = words[word] & inRange & ~passed) {
            const int next = std::countr_zero(due);
            passed |= (std::uint64_t{2} << next) - 1;
            Component* c = _components[word * 64 + static_cast<std::size_t>(next)];
            if (c && c->_started && !c->IsDestroying() && c->isActiveAndEnabled()) (c->*hook)();
        }
    }
}

void Scene::FlushDestroys() {
    const double now = Time::time();
    // Destroying may request more destructions (OnDestroy hooks): loop until settled.
    for (;;) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : _pendingDestroy) {
            (p.atTime <= now ? due : later).push_back(p);
        }
        _pendingDestroy = std::move(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (GameObject* o = p.object.get()) DestroyImmediate(*o);
            if (Component* c = p.component.get()) DestroyImmediate(*c);
        }
    }
    if (_needsCompaction) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _components.size(); ++i) {
            if (!_components[i]) continue;
            std::uint8_t hooks = 0;
            for (std::size_t hook = 0; hook < _visits.size(); ++hook) {
                hooks |= static_cast<std::uint8_t>(((_visits[hook][i / 64] >> (i % 64)) & 1) << hook);
            }
            _components[kept] = _components[i];
            _components[kept]->_sceneSlot = kept;
            SetVisits(kept, hooks);
            ++kept;
        }
        _components.resize(kept);
        for (auto& words : _visits) words.resize(kept / 64 + 1);
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
        for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_sceneSlot = i;
        _needsCompaction = false;
    }
}

void Scene::Quit() {
    for (Component* c : _components) {
        if (c && !c->IsDestroying()) c->OnApplicationQuit();
    }
}

}  // namespace engine
