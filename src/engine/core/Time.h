#pragma once
// The game clock (scaled by TimeScale) and the real clock, advanced once per frame by the
// scene. Static like the engine clocks game code is used to reading.

#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time in the current frame (real delta × time scale, capped).
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    // Game seconds since the start; stops while the time scale is 0.
    static double time() { return _time; }
    // Real seconds since the start, unaffected by the time scale.
    static double unscaledTime() { return _unscaledTime; }
    static double realtimeSinceStartup() { return _unscaledTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds) { _fixedDeltaTime = seconds; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return _frameCount; }
    // Frames per second the desktop loop aims for; headless runs ignore it and step fixed.
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    // A frame longer than this (a stall, a debugger break) is cut to it.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // Driven by the main loop.
    static void BeginFrame(float realDeltaSeconds);
    static void Reset();

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _unscaledTime = 0;
    static inline float _fixedDeltaTime = 1.0f / 60.0f;
    static inline float _timeScale = 1;
    static inline std::int64_t _frameCount = 0;
    static inline int _targetFrameRate = -1;
};

}  // namespace engine
