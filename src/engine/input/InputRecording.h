#pragma once
// A recorded run's input: for every frame the time step the scene was stepped by, the screen the
// input was read on and the pointer events fed in that frame, plus the seed of the run. Replaying
// it steps the same frames with the same input, so a deterministic game ends where it ended.
//
// The file is text, one item a line, numbers in the shortest form that reads back to the same
// float:
//   volleyrun-input 1          format name and version
//   seed 7                     the run's random seed
//   frame 0.016666668 540 960 0    time step (s), screen width, height (px), dots per inch
//   press 0 270 432            pointer events of that frame, in order: press/move/release,
//   move 0 281.5 432           touch id, x, y (pixels, origin bottom-left, y up)
//   release 0 281.5 432
//   note hash 282f9d825751a2cd what the program noted at that frame, for a replay to check
//   end 1                      the frame count; a file without it was cut short
// A file that is not of this form is refused with its name, line and what is wrong.

#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class InputRecording {
public:
    static constexpr int Version = 1;
    static constexpr const char* Magic = "volleyrun-input";

    struct Frame {
        float timeStep = 0.0f;
        int screenWidth = 0;
        int screenHeight = 0;
        float dpi = 0.0f;
        std::vector<PointerEvent> events;
        // One line of text each, no line breaks.
        std::vector<std::string> notes;

        // Hands the screen and the events to Input, after Input::BeginFrame.
        void Apply() const;
        bool operator==(const Frame&) const = default;
    };

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    std::uint64_t seed = 0;
    std::vector<Frame> frames;

    // Throws Error naming `name` (the file) and the line.
    static InputRecording Parse(std::istream& in, const std::string& name);
    static InputRecording Load(const std::filesystem::path& path);
    void Write(std::ostream& out) const;

    // The pieces of Write, for a recorder that writes as the run goes.
    static void WriteHeader(std::ostream& out, std::uint64_t seed);
    static void WriteFrame(std::ostream& out, const Frame& frame);
    static void WriteEnd(std::ostream& out, std::size_t frameCount);
};

}  // namespace engine
