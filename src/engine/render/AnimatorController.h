#pragma once
// What an Animator plays, as data shared by every object that uses it: the parameters game
// code sets, the clips, and layers of states with the transitions between them.
//
// Each layer is a small state machine; every layer plays at once and their offsets add up, so
// a hit flinch on its own layer plays over the run cycle of the base layer. A transition is
// taken when all its conditions hold (and, with an exit time, once the current state's clip has
// played that far); the first matching transition in list order wins. Transitions from any
// state (empty `from`) are checked before the current state's own. A condition on a trigger
// consumes the trigger when its transition is taken; a trigger nobody consumes stays set.

#include "engine/render/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorParameter {
    enum class Type { Bool, Float, Trigger };
    std::string name;
    Type type = Type::Bool;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    enum class Mode {
        If,       // bool or trigger set
        IfNot,    // bool or trigger not set
        Greater,  // float above the threshold
        Less,     // float below the threshold
    };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: the rest pose (adds nothing)
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // in clip lengths played in the state
    float duration = 0.1f;  // cross-fade, seconds
    // Any-state transitions only: may restart the state that is playing (a second hit).
    bool canTransitionToSelf = false;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    float weight = 1.0f;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;

    const AnimationClip* FindClip(std::string_view name) const {
        for (const auto& clip : clips) {
            if (clip.name == name) return &clip;
        }
        return nullptr;
    }
};

}  // namespace engine
