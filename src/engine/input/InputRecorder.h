#pragma once
// Writes a run's input to a recording file as the run goes (see InputRecording for the format):
// while it is open it watches every pointer event fed to Input, and the main loop hands it each
// frame's time step just before the scene steps. Closing writes the end line; a run killed
// before that leaves a file that a replay refuses as cut short. One recorder at a time.

#include "engine/input/InputRecording.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // False (with an error logged) when the file cannot be written.
    bool Open(const std::filesystem::path& path, std::uint64_t seed);
    bool IsOpen() const { return _out.is_open(); }
    // Keeps a line of text with the current frame (line breaks become spaces), for a replay to
    // check against what it sees at that frame.
    void Note(std::string_view text);
    // The frame's events and notes so far, the screen Input reads now and the step it is about
    // to take.
    void EndFrame(float timeStep);
    // Writes the end line and stops watching; false (logged) when the file could not be written.
    bool Close();

private:
    std::filesystem::path _path;
    std::ofstream _out;
    InputRecording::Frame _frame;
    std::size_t _frameCount = 0;
};

}  // namespace engine
