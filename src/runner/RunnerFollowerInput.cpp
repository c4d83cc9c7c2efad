/*
 * Turns the pointer's movement since the previous frame into the follower's move input, carrying
 * the last pointer position from one frame to the next.
 */
#include "runner/RunnerFollowerInput.h"

#include "engine/input/Input.h"

void RunnerFollowerInput::Describe(engine::TypeDescriptor<RunnerFollowerInput>& d) {
    d.Field("runnerFollower", &RunnerFollowerInput::_runnerFollower).Required();
    d.Field("inputRadiusInch", &RunnerFollowerInput::inputRadiusInch).Range(0.01, 100.0);
    d.Field("autoActivate", &RunnerFollowerInput::autoActivate);
}

void RunnerFollowerInput::Start() {
    if (autoActivate) SetActiveState(true);
}

glm::vec2 RunnerFollowerInput::ReadDragInput() {
    const glm::vec3 pointer(engine::Input::PointerPosition(), 0.0f);
    // The press frame only records the position; otherwise the jump from the last touch would
    // count as a drag.
    if (engine::Input::GetPointerDown()) {
        _preMousePosition = pointer;
        return glm::vec2(0.0f);
    }
    if (!engine::Input::GetPointer()) return glm::vec2(0.0f);

    const glm::vec3 delta = pointer - _preMousePosition;
    _preMousePosition = pointer;
    const float length = glm::length(delta);
    if (!(length > 0.00001f) || !(inputRadiusInch > 0.0f)) return glm::vec2(0.0f);
    const float dpi = engine::Input::Dpi() > 0.0f ? engine::Input::Dpi() : FallbackDpi;
    // At 160 dpi and a radius of 2, an 80-pixel drag is 0.5 inch and gives 0.25.
    glm::vec2 input = glm::vec2(delta / length) * (length / dpi) / inputRadiusInch;
    const float inputLength = glm::length(input);
    if (inputLength > 1.0f) input /= inputLength;
    return input;
}

void RunnerFollowerInput::Update() {
    // Read before the checks below, so the recorded position keeps up while inactive and
    // activating mid-drag causes no sideways jump.
    const glm::vec2 drag = ReadDragInput();
    RunnerFollowerBase* follower = _runnerFollower.get();
    if (!follower) return;
    follower->SetCurrentMoveInput(_isActive ? glm::vec2(drag.x, follower->IsActive() ? 1.0f : 0.0f) : glm::vec2(0.0f));
}
