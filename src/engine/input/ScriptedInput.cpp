/*
 * Turns a script of finger steps into pointer events filed by frame number. Each builder method
 * passes a step to Add, which stores it and has Expand rebuild the whole event map; Apply then
 * only looks up one frame and feeds its events to Input. The builders return the script itself, so
 * calls can be chained.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::PressAt(int frame, glm::vec2 position) {
    return Add({StepKind::Press, frame, position, 0});
}

ScriptedInput& ScriptedInput::DragTo(int frame, glm::vec2 to, int frames) {
    // At least one frame, since Expand divides by this count and a drag of none would produce no
    // move.
    return Add({StepKind::Drag, frame, to, std::max(frames, 1)});
}

ScriptedInput& ScriptedInput::ReleaseAt(int frame) { return Add({StepKind::Release, frame, {}, 0}); }

ScriptedInput& ScriptedInput::TapAt(int frame, glm::vec2 position) {
    return Add({StepKind::Tap, frame, position, 0});
}

ScriptedInput& ScriptedInput::Add(Step step) {
    _steps.push_back(step);
    // A new step may fall before older ones and change where their drags start, so everything is
    // worked out again.
    Expand();
    return *this;
}

void ScriptedInput::Expand() {
    std::vector<Step> steps = _steps;
    // Must be stable: steps on the same frame keep the order they were added in.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    _events.clear();
    glm::vec2 finger{0.0f, 0.0f};
    for (const Step& step : steps) {
        switch (step.kind) {
            case StepKind::Press:
                finger = step.position;
                _events.emplace(step.frame, Event{EventKind::Press, finger});
                break;
            case StepKind::Drag: {
                const glm::vec2 from = finger;
                for (int i = 1; i <= step.frames; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(step.frames);
                    // A drag from x 0 to 30 over 3 frames starting at frame 10 moves to 10, 20 and
                    // 30 on frames 10, 11 and 12. The multimap keeps events with equal keys in
                    // insertion order, so Apply feeds them as they were expanded.
                    _events.emplace(step.frame + i - 1, Event{EventKind::Move, from + (step.position - from) * t});
                }
                finger = step.position;
                break;
            }
            case StepKind::Release:
                _events.emplace(step.frame, Event{EventKind::Release, finger});
                break;
            case StepKind::Tap:
                finger = step.position;
                _events.emplace(step.frame, Event{EventKind::Press, finger});
                _events.emplace(step.frame, Event{EventKind::Release, finger});
                break;
        }
    }
}

void ScriptedInput::Apply(int frameIndex) const {
    auto [first, last] = _events.equal_range(frameIndex);
    for (auto it = first; it != last; ++it) {
        const glm::vec2 p = it->second.position;
        switch (it->second.kind) {
            case EventKind::Press: Input::PointerPressed(p.x, p.y); break;
            case EventKind::Move: Input::PointerMoved(p.x, p.y); break;
            case EventKind::Release: Input::PointerReleased(p.x, p.y); break;
        }
    }
}

int ScriptedInput::LastFrame() const {
    return _events.empty() ? -1 : _events.rbegin()->first;
}

}  // namespace engine
