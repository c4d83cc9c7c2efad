#pragma once
// The game's frame loop without a window: fixed 1/60 s steps as fast as the machine goes, a
// scripted finger for input, no drawing and no sound. Used by --headless, the scenario tests,
// the bots and the benchmarks; the same seed and script give the same run.

#include <cstdint>
#include <functional>

namespace engine {
class InputRecorder;
class InputRecording;
class Scene;
class ScriptedInput;
}  // namespace engine

namespace platform {

class HeadlessLoop {
public:
    struct Settings {
        std::int64_t maxFrames = 0;  // 0: until `shouldStop` says so
        // Asked after every frame; the run ends when it returns true.
        std::function<bool()> shouldStop;
        const engine::ScriptedInput* input = nullptr;  // none: the pointer stays up
        // Called before every frame's step, after the scripted input: bots feed the pointer here.
        std::function<void(std::int64_t frame)> beforeFrame;
        // The phone the run pretends to be. The dots per inch stay unknown (0), as on the
        // offscreen desktop, so both runs read the same input.
        int screenWidth = 540;
        int screenHeight = 960;
        // Each frame's input and step written here (--record).
        engine::InputRecorder* recorder = nullptr;
        // Frames played back instead: their screens, pointer events and time steps; the run
        // ends with the recording's last frame (--replay).
        const engine::InputRecording* replay = nullptr;
    };

    // Returns how many frames ran. Without a frame limit or a stop test it returns at once
    // (with a warning) rather than run forever.
    static std::int64_t Run(engine::Scene& scene, const Settings& settings);
};

}  // namespace platform
