#pragma once
// A finger that follows a timeline, for headless runs and tests. The script is written as steps
// on frame numbers; each frame the main loop calls Input::BeginFrame() and then Apply(frame),
// which feeds the steps of that frame to Input as the platform layer would.
//
// The script keeps track of where its finger is: a press or tap puts it somewhere, a drag
// starts where the previous step (by frame) left it, a release lifts it where it is. Steps may be
// added in any order; steps on the same frame run in the order they were added. The finger is
// touch 0 and starts at (0, 0).

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    ScriptedInput& PressAt(int frame, glm::vec2 position);
    // Moves in equal steps from the finger's position to `to`, one step on each of the frames
    // frame .. frame + frames - 1, arriving on the last; fewer than one frame counts as one.
    ScriptedInput& DragTo(int frame, glm::vec2 to, int frames);
    ScriptedInput& ReleaseAt(int frame);
    // Press and release within the one frame.
    ScriptedInput& TapAt(int frame, glm::vec2 position);

    void Apply(int frameIndex) const;
    // The last frame that feeds anything, so a run knows when the script is over; -1 when empty.
    int LastFrame() const;

private:
    enum class StepKind { Press, Drag, Release, Tap };
    struct Step {
        StepKind kind;
        int frame;
        glm::vec2 position;
        int frames;
    };
    enum class EventKind { Press, Move, Release };
    struct Event {
        EventKind kind;
        glm::vec2 position;
    };

    ScriptedInput& Add(Step step);
    // Rebuilds the per-frame events from all steps (scripts are short; Apply stays a lookup).
    void Expand();

    std::vector<Step> _steps;
    std::multimap<int, Event> _events;
};

}  // namespace engine
