#pragma once
// Plays an AnimatorController on its object's child transforms: game code sets named
// parameters ("IsMoving", "IsHit") and the layers' state machines pick, cross-fade and play
// the procedural clips. Evaluated in LateUpdate, after every Update has set this frame's
// parameters, with the game clock (so it freezes with the time scale).
//
// The animated transforms are found by the clips' target paths on the first frame after the
// controller is set, and their local pose at that moment is the rest pose the clips' offsets
// are added to. A path that names no child is skipped with one warning.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {}

    // Resets the parameters to their defaults and every layer to its default state; what the
    // previous controller moved returns to its rest pose.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

    float speed = 1.0f;

    // An unknown name is ignored with one warning per name. Bools and triggers accept either
    // setter; reading an unknown name gives false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // The state playing on a layer (empty without a controller or for a missing layer).
    std::string_view CurrentStateName(std::size_t layer = 0) const;
    // Seconds spent in that state.
    float CurrentStateTime(std::size_t layer = 0) const;

    void LateUpdate() override;
    // One step of `deltaSeconds` (LateUpdate passes the frame's game time × speed).
    void Advance(float deltaSeconds);

private:
    struct Target {
        Ref<GameObject> object;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        // This frame's summed offsets.
        glm::vec3 position{0.0f};
        glm::vec3 rotation{0.0f};
        glm::vec3 scale{0.0f};
        // The rotation last posed, kept with the offset it came from: most limbs hold one
        // rotation for many frames, and the product and its normalising are the pose's cost.
        bool posed = false;
        glm::vec3 posedRotationOffset{0.0f};
        glm::quat posedRotation{1.0f, 0.0f, 0.0f, 0.0f};      // as handed to the transform
        glm::quat posedLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};  // as the transform keeps it
    };
    struct BoundTransition {
        const AnimatorTransition* source = nullptr;
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<int> parameters;  // per condition, -1 when unknown
    };
    struct LayerRuntime {
        std::vector<int> stateClips;  // clip index per state, -1 for none
        std::vector<BoundTransition> transitions;
        int current = -1;
        float time = 0.0f;
        int previous = -1;  // the state fading out, -1 when none
        float previousTime = 0.0f;
        float fade = 1.0f;  // weight of the current state
        float fadeDuration = 0.0f;
    };

    // Parameters and state machines; the transforms are found separately, on the first frame,
    // so that a template may finish building its children after setting the controller.
    void Bind();
    void BindTargets();
    int ParameterIndex(std::string_view name) const;
    int WritableParameter(std::string_view name);
    int TargetFor(const std::string& path);
    int StateIndex(const AnimatorLayer& layer, std::string_view name) const;
    void StepLayer(std::size_t index, float deltaSeconds);
    bool Holds(const BoundTransition& transition, const LayerRuntime& runtime) const;
    void AddClip(int clip, float seconds, float weight);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> _controller;
    bool _bound = false;
    bool _targetsBound = false;
    std::vector<float> _values;  // per controller parameter
    std::vector<LayerRuntime> _layers;
    std::vector<Target> _targets;
    std::vector<std::string> _targetPaths;
    std::vector<std::vector<int>> _trackTargets;  // per clip, per track: target index or -1
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
