#pragma once
// A showcase of the renderer with no game behind it: a curved road with kerbs and lane lines,
// a scrolling speed band, a positive and a negative gate, road blocks with their health
// numbers and a debris burst, enemies (one flashing as if hit), coins with a floating money
// text, a running character with its blob shadow, scenery in muted tones, fog and the sky —
// seen from the runner framing. `volleyrun --demo` shows it.

namespace engine {
class Scene;
}  // namespace engine

class DemoScene {
public:
    struct Settings {
        // Identical crates stacked beside the road, for the renderer's benchmark.
        int extraBoxes = 0;
    };

    static void Build(engine::Scene& scene, const Settings& settings);
};
