/*
 * Builds the characters' clips in code and wires them into two animator controllers, one for the
 * runner and one for enemies. Each clip is a handful of tracks, and a track moves one named part
 * by one wave. Runner() and Enemy() put fresh copies of the clips they need into a new controller,
 * whose states refer to clips and whose transitions refer to states and parameters by string.
 * Nothing here checks those strings, so a renamed clip, state or parameter has to be changed at
 * each place that spells it.
 */
#include "runner/CharacterAnimations.h"

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorLayer;
using engine::AnimatorParameter;

using Property = AnimationTrack::Property;
using Wave = AnimationTrack::Wave;

// Only the stride needs cycles and phase; the other tracks leave them at one cycle from phase 0.
AnimationTrack Track(std::string target, Property property, Wave wave, glm::vec3 amplitude, float cycles = 1.0f,
                     float phase = 0.0f) {
    return {std::move(target), property, wave, amplitude, cycles, phase};
}

// Legs and arms swinging in opposition, one stride per cycle.
void AddStride(AnimationClip& clip, float legSwing, float armSwing) {
    // The left leg and right arm run at phase 0, the right leg and left arm at phase 0.5, so each
    // arm swings with the opposite leg.
    clip.tracks.push_back(Track("Model/LeftLeg", Property::Rotation, Wave::Sine, {legSwing, 0, 0}));
    clip.tracks.push_back(Track("Model/RightLeg", Property::Rotation, Wave::Sine, {legSwing, 0, 0}, 1.0f, 0.5f));
    clip.tracks.push_back(Track("Model/LeftArm", Property::Rotation, Wave::Sine, {armSwing, 0, 0}, 1.0f, 0.5f));
    clip.tracks.push_back(Track("Model/RightArm", Property::Rotation, Wave::Sine, {armSwing, 0, 0}));
}

// The sign of the lean picks the side: 12 leans left, -12 right. The lean is held while the body
// bounces and the limbs stride.
AnimationClip Strafe(std::string name, float lean) {
    AnimationClip clip{std::move(name), 0.7f, true, {}};
    clip.tracks.push_back(Track("Model", Property::Rotation, Wave::Hold, {0, 0, lean}));
    clip.tracks.push_back(Track("Model", Property::Position, Wave::Bounce, {0, 0.06f, 0}));
    AddStride(clip, 30.0f, 20.0f);
    return clip;
}

AnimatorCondition If(std::string parameter) { return {std::move(parameter), AnimatorCondition::Mode::If, 0.0f}; }

}  // namespace

// Only the height changes, and the model's origin is at the feet, so they stay on the ground.
AnimationClip CharacterAnimations::Idle() {
    AnimationClip clip{"Idle", 2.0f, true, {}};
    clip.tracks.push_back(Track("Model", Property::Scale, Wave::Sine, {0.0f, 0.02f, 0.0f}));
    return clip;
}

AnimationClip CharacterAnimations::RunCycle() {
    AnimationClip clip{"Run", 0.55f, true, {}};
    clip.tracks.push_back(Track("Model", Property::Position, Wave::Bounce, {0, 0.12f, 0}));
    clip.tracks.push_back(Track("Model", Property::Rotation, Wave::Hold, {8.0f, 0, 0}));
    AddStride(clip, 45.0f, 35.0f);
    return clip;
}

// The body tips back 25 degrees, slips back 0.15 and squashes wider and shorter. Only "Model" is
// touched, which leaves the limbs to the run cycle underneath.
AnimationClip CharacterAnimations::HitFlinch() {
    AnimationClip clip{"HitFlinch", 0.3f, false, {}};
    clip.tracks.push_back(Track("Model", Property::Rotation, Wave::Pulse, {-25.0f, 0, 0}));
    clip.tracks.push_back(Track("Model", Property::Position, Wave::Pulse, {0, 0, -0.15f}));
    clip.tracks.push_back(Track("Model", Property::Scale, Wave::Pulse, {0.12f, -0.12f, 0.12f}));
    return clip;
}

// Tips the whole body 90 degrees backward about the feet; opposite signs on z spread the two arms
// to opposite sides.
AnimationClip CharacterAnimations::DeathFall() {
    AnimationClip clip{"DeathFall", 0.6f, false, {}};
    clip.tracks.push_back(Track("Model", Property::Rotation, Wave::Ramp, {-90.0f, 0, 0}));
    clip.tracks.push_back(Track("Model/LeftArm", Property::Rotation, Wave::Ramp, {0, 0, 60.0f}));
    clip.tracks.push_back(Track("Model/RightArm", Property::Rotation, Wave::Ramp, {0, 0, -60.0f}));
    return clip;
}

AnimationClip CharacterAnimations::StrafeLeft() { return Strafe("StrafeLeft", 12.0f); }

AnimationClip CharacterAnimations::StrafeRight() { return Strafe("StrafeRight", -12.0f); }

std::shared_ptr<const AnimatorController> CharacterAnimations::Runner() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"IsMoving", AnimatorParameter::Type::Bool, 0.0f},
                     {"IsHit", AnimatorParameter::Type::Trigger, 0.0f}};
    c->clips = {Idle(), RunCycle(), HitFlinch()};

    AnimatorLayer base{"Base", {{"Idle", "Idle", 1.0f}, {"Run", "Run", 1.0f}}, {}, "Idle", 1.0f};
    base.transitions.push_back({"Idle", "Run", {If("IsMoving")}, false, 1.0f, 0.15f, false});
    base.transitions.push_back(
        {"Run", "Idle", {{"IsMoving", AnimatorCondition::Mode::IfNot, 0.0f}}, false, 1.0f, 0.2f, false});

    // "None" names no clip, so this layer adds nothing to the base pose until a hit arrives.
    AnimatorLayer hit{"Hit", {{"None", "", 1.0f}, {"Flinch", "HitFlinch", 1.0f}}, {}, "None", 1.0f};
    // The empty source state lets a hit start the flinch from whichever state the layer is in.
    hit.transitions.push_back({"", "Flinch", {If("IsHit")}, false, 1.0f, 0.04f, true});
    // With no condition to wait for, the end of the clip is what sends the layer back to "None".
    hit.transitions.push_back({"Flinch", "None", {}, true, 1.0f, 0.1f, false});

    c->layers = {std::move(base), std::move(hit)};
    return c;
}

std::shared_ptr<const AnimatorController> CharacterAnimations::Enemy() {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"LeftStrafe", AnimatorParameter::Type::Trigger, 0.0f},
                     {"RightStrafe", AnimatorParameter::Type::Trigger, 0.0f},
                     {"Die", AnimatorParameter::Type::Trigger, 0.0f}};
    c->clips = {Idle(), StrafeLeft(), StrafeRight(), DeathFall()};

    // No transition leads back to "Idle": a strafe goes on until another trigger moves the layer.
    AnimatorLayer base{"Base",
                       {{"Idle", "Idle", 1.0f},
                        {"StrafeLeft", "StrafeLeft", 1.0f},
                        {"StrafeRight", "StrafeRight", 1.0f},
                        {"Death", "DeathFall", 1.0f}},
                       {},
                       "Idle",
                       1.0f};
    // Death first, so a frame that also asks for a strafe still falls over.
    base.transitions.push_back({"", "Death", {If("Die")}, false, 1.0f, 0.05f, false});
    base.transitions.push_back({"", "StrafeLeft", {If("LeftStrafe")}, false, 1.0f, 0.2f, false});
    base.transitions.push_back({"", "StrafeRight", {If("RightStrafe")}, false, 1.0f, 0.2f, false});
    c->layers = {std::move(base)};
    return c;
}
