/*
 * Plays an AnimatorController on an object and its children. Each Advance steps the state machine
 * of every layer, sums the sampled tracks of the playing states into one offset per target, and
 * writes rest pose plus offset to the transforms. Names are turned into indices in two parts: Bind
 * handles states, transitions and parameters on the first write or Advance, and BindTargets finds
 * the animated objects on the first Advance. Layers, clips and parameters keep the controller's
 * order, so one index serves both the controller and the runtime data. SetController undoes the
 * pose and makes both parts run again.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Equal to the bit, so that a kept value never stands in for one that differs only in a zero's
// sign.
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Compares raw memory, so T must have no padding. A NaN also matches an identical NaN, which
    // == would deny.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Put what the old controller moved back to rest; the new one binds on first use.
    for (Target& t : _targets) {
        // A path that named no child has an entry as well, with no object to restore.
        if (GameObject* o = t.object.get()) {
            o->transform().SetLocalPositionAndRotation(t.restPosition, t.restRotation);
            o->transform().SetLocalScale(t.restScale);
        }
    }
    // Must follow the restore above: the next BindTargets reads the transforms as the new rest
    // pose, so an offset still applied would become part of it.
    _targets.clear();
    _targetPaths.clear();
    _trackTargets.clear();
    _targetsBound = false;
    _controller = std::move(controller);
    _bound = false;
}

// Fills _trackTargets in step with the clips and their tracks: _trackTargets[clip][track] is an
// index into _targets, or -1 for a track to skip. Needs a controller, which Advance checks first.
void Animator::BindTargets() {
    _targetsBound = true;
    for (const auto& clip : _controller->clips) {
        std::vector<int> targets;
        for (const auto& track : clip.tracks) targets.push_back(TargetFor(track.target));
        _trackTargets.push_back(std::move(targets));
    }
}

// Rebuilds the runtime state: parameters return to their defaults and layers to their start
// states. Without a controller the animator still counts as bound, with no layers and no
// parameters.
void Animator::Bind() {
    _layers.clear();
    _values.clear();
    _bound = true;
    if (!_controller) return;

    for (const auto& p : _controller->parameters) _values.push_back(p.defaultValue);
    for (const auto& layer : _controller->layers) {
        LayerRuntime runtime;
        for (const auto& state : layer.states) {
            int clip = -1;
            for (std::size_t i = 0; i < _controller->clips.size(); ++i) {
                // There is no break, so the last of several clips with the same name wins, while
                // StateIndex and ParameterIndex take the first match.
                if (_controller->clips[i].name == state.clip) clip = static_cast<int>(i);
            }
            // A state may leave its clip empty on purpose; it keeps -1 without a warning and adds
            // nothing to the pose.
            if (clip < 0 && !state.clip.empty())
                Log::Warning("animator on '{}': state '{}' plays unknown clip '{}'", gameObject().name(), state.name,
                             state.clip);
            runtime.stateClips.push_back(clip);
        }
        for (const auto& transition : layer.transitions) {
            BoundTransition bound{&transition, -1, StateIndex(layer, transition.to), {}};
            if (!transition.from.empty()) bound.from = StateIndex(layer, transition.from);
            // In a bound transition, -1 as `from` means any state. A misspelt source state also
            // yields -1, so the transition has to be dropped here or it would fire from
            // everywhere.
            if (bound.to < 0 || (!transition.from.empty() && bound.from < 0)) {
                Log::Warning("animator on '{}': transition '{}' -> '{}' in layer '{}' names an unknown state; ignored",
                             gameObject().name(), transition.from, transition.to, layer.name);
                continue;
            }
            // Stays parallel to the source's conditions, since Holds and StepLayer use one index
            // for both. An unknown parameter is kept as -1, which makes Holds refuse the
            // transition.
            for (const auto& condition : transition.conditions)
                bound.parameters.push_back(ParameterIndex(condition.parameter));
            runtime.transitions.push_back(std::move(bound));
        }
        // Starts in the named default state, or in the first when no name is given. A name that
        // matches no state falls back to the first as well, so -1 is left only for a layer without
        // states, which is then skipped when stepping and posing.
        runtime.current =
            layer.defaultState.empty() ? (layer.states.empty() ? -1 : 0) : StateIndex(layer, layer.defaultState);
        if (runtime.current < 0 && !layer.states.empty()) runtime.current = 0;
        _layers.push_back(std::move(runtime));
    }
}

int Animator::StateIndex(const AnimatorLayer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Returns the index of the target for `path`, creating it on first request. Tracks with the same
// path share one target, so their offsets add up and the rest pose is read only once, before this
// controller has moved anything.
int Animator::TargetFor(const std::string& path) {
    for (std::size_t i = 0; i < _targetPaths.size(); ++i) {
        if (_targetPaths[i] == path) return _targets[i].object ? static_cast<int>(i) : -1;
    }
    Transform* t = path.empty() ? &transform() : transform().Find(path);
    Target target;
    if (t) {
        target.object.Reset(&t->gameObject());
        target.restPosition = t->localPosition();
        target.restRotation = t->localRotation();
        target.restScale = t->localScale();
    } else {
        Log::Warning("animator on '{}': no child '{}' to animate; its tracks are skipped", gameObject().name(), path);
    }
    // A path that was not found is recorded too, with an empty object, so further tracks on it get
    // -1 without another search or warning.
    _targetPaths.push_back(path);
    _targets.push_back(target);
    return t ? static_cast<int>(_targets.size() - 1) : -1;
}

int Animator::ParameterIndex(std::string_view name) const {
    if (_controller) {
        const auto& params = _controller->parameters;
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (params[i].name == name) return static_cast<int>(i);
        }
    }
    // insert reports whether the name is new, which limits the warning to once per name even when
    // a game asks every frame. The names are kept when the controller changes.
    if (_warned.insert(std::string(name)).second) {
        Log::Warning("animator on '{}' has no parameter '{}'", gameObject().name(), name);
    }
    return -1;
}

// Binds before looking the name up, because Bind resets the values to their defaults and would
// wipe out anything written earlier.
int Animator::WritableParameter(std::string_view name) {
    if (!_bound) Bind();
    return ParameterIndex(name);
}

// Bools and triggers share the float storage as 1 and 0, so the If and IfNot conditions only test
// against zero.
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = WritableParameter(name); i >= 0) _values[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0.0f; }

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = WritableParameter(name); i >= 0) _values[static_cast<std::size_t>(i)] = value;
}

// Being const, this cannot bind. Until the first write or Advance it returns 0, whatever default
// the parameter has.
float Animator::GetFloat(std::string_view name) const {
    if (!_bound) return 0.0f;
    const int i = ParameterIndex(name);
    return i >= 0 ? _values[static_cast<std::size_t>(i)] : 0.0f;
}

// A trigger is a bool that StepLayer clears once a transition conditioned on it is taken; until
// then it stays set across frames.
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }

void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }

// The returned view points into the controller's own string, so it must not outlive the
// controller. It is empty when there is no such layer or no current state.
std::string_view Animator::CurrentStateName(std::size_t layer) const {
    if (!_controller || layer >= _layers.size() || _layers[layer].current < 0) return {};
    return _controller->layers[layer].states[static_cast<std::size_t>(_layers[layer].current)].name;
}

float Animator::CurrentStateTime(std::size_t layer) const {
    return layer < _layers.size() ? _layers[layer].time : 0.0f;
}

void Animator::LateUpdate() { Advance(Time::deltaTime() * speed); }

// The order matters: the layers step first so the pose shows this frame's states, and the targets
// must be bound before ApplyPose indexes _trackTargets. A negative step is clamped to zero, so a
// negative `speed` pauses playback instead of reversing it.
void Animator::Advance(float deltaSeconds) {
    if (!_bound) Bind();
    if (!_controller) return;
    const float dt = std::max(deltaSeconds, 0.0f);
    for (std::size_t i = 0; i < _layers.size(); ++i) StepLayer(i, dt);
    if (!_targetsBound) BindTargets();
    ApplyPose();
}

// Tells whether a transition may be taken now: its source state must match, its exit time must
// have passed, and its conditions must all be met. With no conditions and no exit time it holds at
// once.
bool Animator::Holds(const BoundTransition& t, const LayerRuntime& runtime) const {
    if (t.from >= 0 && t.from != runtime.current) return false;
    // Without this, an any-state transition whose condition stays true would restart its own
    // target state on every step.
    if (t.from < 0 && t.to == runtime.current && !t.source->canTransitionToSelf) return false;
    if (t.source->hasExitTime) {
        // States without a clip count their exit time in seconds.
        float played = runtime.time;
        const int clip = runtime.current >= 0 ? runtime.stateClips[static_cast<std::size_t>(runtime.current)] : -1;
        if (clip >= 0) {
            const float length = _controller->clips[static_cast<std::size_t>(clip)].length;
            // Exit time counts clip lengths and is not wrapped, so 2.5 means two and a half loops.
            // With a 0.5 second clip, 0.4 seconds gives 0.8, which is still short of an exit time
            // of 0.9. A clip without length counts as played once.
            played = length > 0.0f ? runtime.time / length : 1.0f;
        }
        if (played < t.source->exitTime) return false;
    }
    for (std::size_t c = 0; c < t.source->conditions.size(); ++c) {
        const int p = t.parameters[c];
        if (p < 0) return false;
        const float value = _values[static_cast<std::size_t>(p)];
        const AnimatorCondition& condition = t.source->conditions[c];
        switch (condition.mode) {
            case AnimatorCondition::Mode::If:
                if (value == 0.0f) return false;
                break;
            case AnimatorCondition::Mode::IfNot:
                if (value != 0.0f) return false;
                break;
            case AnimatorCondition::Mode::Greater:
                // Greater and Less are strict, and the negated form makes a NaN value fail both.
                if (!(value > condition.threshold)) return false;
                break;
            case AnimatorCondition::Mode::Less:
                if (!(value < condition.threshold)) return false;
                break;
        }
    }
    return true;
}

// Advances one layer by `dt` and takes at most one transition, so a chain of states needs one step
// for each link.
void Animator::StepLayer(std::size_t index, float dt) {
    const AnimatorLayer& layer = _controller->layers[index];
    LayerRuntime& runtime = _layers[index];
    if (runtime.current < 0) return;

    auto stateSpeed = [&](int state) { return layer.states[static_cast<std::size_t>(state)].speed; };
    runtime.time += dt * stateSpeed(runtime.current);
    // The outgoing state keeps playing at its own speed while it fades, so its motion does not
    // freeze during the blend.
    if (runtime.previous >= 0) runtime.previousTime += dt * stateSpeed(runtime.previous);
    if (runtime.fade < 1.0f) {
        // The fade grows linearly: with a duration of 0.2 and steps of 0.05 it gains 0.25 a step
        // and ends after four. At 1 the outgoing state is forgotten.
        runtime.fade = runtime.fadeDuration > 0.0f ? std::min(1.0f, runtime.fade + dt / runtime.fadeDuration) : 1.0f;
        if (runtime.fade >= 1.0f) runtime.previous = -1;
    }

    // Any-state transitions first, then the current state's own; the first that holds wins.
    const BoundTransition* taken = nullptr;
    // Two passes over the same list, taking the any-state entries in the first and the others in
    // the second; within a pass, the controller's order decides.
    for (const bool anyState : {true, false}) {
        for (const auto& t : runtime.transitions) {
            if ((t.from < 0) != anyState || !Holds(t, runtime)) continue;
            taken = &t;
            break;
        }
        if (taken) break;
    }
    if (!taken) return;

    // Only the triggers this transition tested are cleared; others stay pending. The values are
    // shared by the layers, so a later layer in the same Advance no longer sees a cleared trigger.
    // The index cannot be -1 here, since Holds refuses such transitions.
    for (std::size_t c = 0; c < taken->source->conditions.size(); ++c) {
        const int p = taken->parameters[c];
        if (_controller->parameters[static_cast<std::size_t>(p)].type == AnimatorParameter::Type::Trigger)
            _values[static_cast<std::size_t>(p)] = 0.0f;
    }
    // Only two states ever blend. A transition taken during a fade makes the incoming state the
    // outgoing one, and the state that was fading out before it is dropped.
    runtime.previous = runtime.current;
    runtime.previousTime = runtime.time;
    runtime.current = taken->to;
    runtime.time = 0.0f;
    runtime.fadeDuration = std::max(taken->source->duration, 0.0f);
    // A duration of zero or less switches at once: the fade starts complete and no previous state
    // is kept.
    runtime.fade = runtime.fadeDuration > 0.0f ? 0.0f : 1.0f;
    if (runtime.fade >= 1.0f) runtime.previous = -1;
}

// Adds the clip's offsets at `seconds`, scaled by `weight`, to its targets without touching a
// transform. A state without a clip adds nothing, so fading into one eases the targets back
// towards rest.
void Animator::AddClip(int clip, float seconds, float weight) {
    if (clip < 0 || weight <= 0.0f) return;
    const AnimationClip& c = _controller->clips[static_cast<std::size_t>(clip)];
    const float t = c.NormalizedTime(seconds);
    const auto& targets = _trackTargets[static_cast<std::size_t>(clip)];
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
        if (targets[i] < 0) continue;
        Target& target = _targets[static_cast<std::size_t>(targets[i])];
        // Rotation is blended as Euler degrees, not as quaternions: an offset of 40 degrees at
        // weight 0.25 adds 10.
        const glm::vec3 value = c.tracks[i].Sample(t) * weight;
        switch (c.tracks[i].property) {
            case AnimationTrack::Property::Position:
                target.position += value;
                break;
            case AnimationTrack::Property::Rotation:
                target.rotation += value;
                break;
            case AnimationTrack::Property::Scale:
                target.scale += value;
                break;
        }
    }
}

void Animator::ApplyPose() {
    // Offsets are rebuilt from zero on each call, so a target that no playing clip moves returns
    // to its rest pose.
    for (Target& t : _targets) t.position = t.rotation = t.scale = glm::vec3(0.0f);
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        const LayerRuntime& runtime = _layers[i];
        const float weight = _controller->layers[i].weight;
        if (runtime.current < 0) continue;
        // The two weights add up to the layer's weight: at weight 1 and fade 0.25 the new state
        // gets 0.25 and the old one 0.75. Weights of different layers are not normalised, so their
        // offsets simply add.
        AddClip(runtime.stateClips[static_cast<std::size_t>(runtime.current)], runtime.time, weight * runtime.fade);
        if (runtime.previous >= 0)
            AddClip(runtime.stateClips[static_cast<std::size_t>(runtime.previous)], runtime.previousTime,
                    weight * (1.0f - runtime.fade));
    }
    for (Target& t : _targets) {
        GameObject* object = t.object.get();
        if (!object) continue;
        Transform& tr = object->transform();
        // The quaternion is recomputed only when the summed Euler offset changes; `posed` forces
        // the first computation, when nothing is cached yet.
        if (!t.posed || !SameBits(t.rotation, t.posedRotationOffset)) {
            t.posed = true;
            t.posedRotationOffset = t.rotation;
            // With the rest rotation on the left, the offset turns the target about its own
            // resting axes, not its parent's.
            t.posedRotation = t.restRotation * Transform::EulerToQuat(t.rotation);
            // The normalised copy serves only the comparison below; the setter is given the
            // product itself.
            t.posedLocalRotation = glm::normalize(t.posedRotation);
        }
        // A limb already where the pose puts it is left alone (an idle body moves its model's
        // scale only): setting the same values again would change nothing but the version.
        const glm::vec3 position = t.restPosition + t.position;
        // Compares with the transform's present values, not with those last written, so a target
        // moved by other code is put back into the pose on the next Advance.
        if (!SameBits(position, tr.localPosition()) || !SameBits(t.posedLocalRotation, tr.localRotation())) {
            tr.SetLocalPositionAndRotation(position, t.posedRotation);
        }
        // Most clips leave the scale alone: the move above already marked the tree changed.
        const glm::vec3 scale = t.restScale * (glm::vec3(1.0f) + t.scale);
        // The offset is a fraction of the rest scale: a rest scale of 2 with an offset of 0.1
        // gives 2.2.
        if (scale != tr.localScale()) tr.SetLocalScale(scale);
    }
}

}  // namespace engine
