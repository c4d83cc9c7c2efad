#include "GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

int RunGame(const AppOptions& options) {
    engine::Random::Seed(options.seed);
    engine::Time::Reset();
    engine::Scene scene;
    if (options.headless) {
        const float step = 1.0f / 60.0f;
        for (std::int64_t frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
            scene.Step(step);
            if (options.frames == 0 && frame >= 600) break;
        }
        scene.Quit();
        return 0;
    }
    engine::Log::Error("the desktop window is not available in this build yet; use --headless");
    return 1;
}
