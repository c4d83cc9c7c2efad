/*
 * Swaps a wall layer's whole mesh for loose fragments when it breaks. Initialize finds the holder
 * of the fragments and prepares their bodies, and must come before SetVisibilityState and
 * DemolishFeedback, which use what it found. DemolishFeedback throws the fragments and sets the
 * time at which LateUpdate removes the holder.
 */
#include "gates/MathGateLayerObject.h"

#include "combat/CombatConfigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "gates/MathGateManager.h"

namespace {

constexpr float StandingFragmentMass = 0.1f;
constexpr float FlyingFragmentMass = 1.0f;
constexpr float FlyingFragmentDrag = 0.5f;
// How far in front of a fragment (along world forward) the blast that throws it goes off.
constexpr float BlastOffset = 0.1f;

}  // namespace

void MathGateLayerObject::Describe(engine::TypeDescriptor<MathGateLayerObject>&) {}

// A layer named wall looks for a sibling named wall_root. Null when the layer has no parent or no
// sibling matches, and the layer then goes on without fragments.
engine::Transform* MathGateLayerObject::FindFragmentParent() const {
    const engine::Transform* parent = transform().parent();
    const std::string holderName = gameObject().name() + FragmentHolderSuffix;
    if (!parent) return nullptr;
    for (engine::Transform* sibling : parent->children()) {
        if (sibling->gameObject().name() == holderName) return sibling;
    }
    return nullptr;
}

void MathGateLayerObject::Initialize(bool fragmentMesh) {
    _meshRenderer.Reset(GetComponent<engine::MeshRenderer>());
    engine::Transform* holder = FindFragmentParent();
    _fragmentParent.Reset(holder ? &holder->gameObject() : nullptr);
    _meshFragmented = fragmentMesh;
    // The bodies are gathered only while the list is empty, so a repeated Initialize does not list
    // a fragment twice.
    if (holder && fragmentMesh && _rbs.empty()) {
        for (engine::Transform* piece : holder->children()) {
            engine::GameObject& fragment = piece->gameObject();
            if (!fragment.GetComponent<engine::MeshCollider>()) {
                auto& collider = fragment.AddComponent<engine::MeshCollider>();
                const auto* renderer = fragment.GetComponent<engine::MeshRenderer>();
                if (renderer && renderer->mesh) collider.SetMesh(renderer->mesh->data().positions, renderer->mesh->data().indices);
                collider.SetConvex(true);
            }
            engine::Rigidbody* body = fragment.GetComponent<engine::Rigidbody>();
            if (!body) body = &fragment.AddComponent<engine::Rigidbody>();
            body->SetMass(StandingFragmentMass);
            // Kinematic until the layer breaks, so gravity does not pull the standing wall apart.
            body->SetIsKinematic(true);
            _rbs.emplace_back(body);
        }
    } else if (holder && !fragmentMesh) {
        holder->gameObject().SetActive(false);
    }
    _isInitialized = true;
}

void MathGateLayerObject::SetVisibilityState(bool isVisible) {
    _isVisible = isVisible;
    gameObject().SetActive(isVisible);
    // Off for a visible layer too: its whole mesh is what shows, and DemolishFeedback switches the
    // holder on.
    if (engine::GameObject* holder = _fragmentParent.get()) holder->SetActive(false);
}

void MathGateLayerObject::DemolishFeedback() {
    // Only the mesh goes off, not the object, whose LateUpdate still has to time the holder's
    // removal.
    if (engine::MeshRenderer* renderer = _meshRenderer.get()) renderer->SetEnabled(false);
    engine::GameObject* holder = _fragmentParent.get();
    if (!holder) return;
    holder->SetActive(true);
    const GameConfigs& configs = CombatConfigs::Get();
    MathGateManager* manager = gameObject().GetComponentInParent<MathGateManager>();
    for (const engine::Ref<engine::Rigidbody>& ref : _rbs) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        // Moved out so that the fragments outlive the holder; with no manager they stay in it and
        // go with it.
        if (manager) body->transform().SetParent(&manager->transform(), true);
        body->SetMass(FlyingFragmentMass);
        body->SetDrag(FlyingFragmentDrag);
        // Freed before the force, which a kinematic body would ignore. The blast centre lies on
        // the +z side, so the push is toward -z.
        body->SetIsKinematic(false);
        const glm::vec3 blast = body->worldCenterOfMass() + glm::vec3(0.0f, 0.0f, BlastOffset);
        body->AddExplosionForce(configs.MathGateLayeredExplosionForce, blast, configs.MathGateLayeredExplosionRadius,
                                configs.MathGateLayeredExplosionUpwardModifier, engine::ForceMode::Impulse);
        if (auto* renderer = body->gameObject().GetComponent<engine::MeshRenderer>(); renderer && _demolishedMaterial) {
            renderer->SetColorOverride(*_demolishedMaterial);
        }
    }
    _isDemolished = true;
    _deadTime = static_cast<float>(engine::Time::time()) + FragmentLifetime;
}

void MathGateLayerObject::LateUpdate() {
    // A layer broken at 12 seconds waits until 17, and the finished flag keeps Destroy from being
    // called again.
    if (!_isDemolished || _isDeadTimeFinished || engine::Time::time() < _deadTime) return;
    _isDeadTimeFinished = true;
    if (engine::GameObject* holder = _fragmentParent.get()) scene().Destroy(*holder);
}
