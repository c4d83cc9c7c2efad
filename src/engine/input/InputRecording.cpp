/*
 * Turns a recorded run into text and back. For reading, Words splits a line, LineReader checks and
 * converts its values, and Parse goes from header to seed to frames to the end line, attaching
 * events and notes to the latest frame. A line that does not fit throws an Error, so a caller gets
 * a whole recording or none. Writing is split into three static pieces, which Write chains for a
 * complete recording and a recorder can call one by one.
 */
#include "engine/input/InputRecording.h"

#include "engine/input/Input.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

namespace engine {
namespace {

// In the order of PointerEvent::Kind: WriteFrame indexes this by the enum value and KindNamed
// casts the index back, so both lists must change together.
constexpr std::string_view kKindNames[] = {"press", "move", "release"};

std::optional<PointerEvent::Kind> KindNamed(std::string_view word) {
    for (int i = 0; i < 3; ++i) {
        if (kKindNames[i] == word) return static_cast<PointerEvent::Kind>(i);
    }
    return std::nullopt;
}

// The words are views into the caller's line and die with it. Carriage returns count as blanks, so
// "seed 7\r" gives "seed" and "7", and files with Windows line ends parse too.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        // The last word has no blank after it; the search then gives npos, which is cut down to
        // the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Reads one line's words, failing with the file and line.
class LineReader {
public:
    // Keeps only a reference to the name, so a reader must not outlive it; Parse makes a new one
    // for each line that has words.
    LineReader(const std::string& name, int line, std::vector<std::string_view> words)
        : _name(name), _line(line), _words(std::move(words)) {}

    [[noreturn]] void Fail(std::string_view what) const {
        throw InputRecording::Error(fmt::format("{}:{}: {}", _name, _line, what));
    }
    // The count includes the keyword, while the message leaves it out: a frame line needs 5 words
    // and is reported as taking 4 values. Call this before Number, which does not check its index.
    void ExpectCount(std::size_t count) const {
        if (_words.size() != count) {
            Fail(fmt::format("'{}' takes {} values, found {}", _words[0], count - 1, _words.size() - 1));
        }
    }
    template <typename T>
    T Number(std::size_t index, std::string_view what) const {
        const std::string_view word = _words[index];
        T value{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character that does not fit and still succeeds: "12px"
        // would read as 12. Requiring the end of the word refuses that, and the error code covers
        // values out of the type's range.
        if (error != std::errc() || end != word.data() + word.size()) {
            Fail(fmt::format("{} '{}' is not a number", what, word));
        }
        if constexpr (std::is_floating_point_v<T>) {
            // from_chars accepts "inf" and "nan" as floats, so they have to be turned down
            // separately.
            if (!std::isfinite(value)) Fail(fmt::format("{} '{}' is not finite", what, word));
        }
        return value;
    }

private:
    const std::string& _name;
    int _line;
    std::vector<std::string_view> _words;
};

}  // namespace

void InputRecording::Frame::Apply() const {
    Input::SetScreen(screenWidth, screenHeight, dpi);
    for (const PointerEvent& event : events) Input::Feed(event);
}

InputRecording InputRecording::Parse(std::istream& in, const std::string& name) {
    InputRecording recording;
    std::string text;
    int lineNumber = 0;
    bool headerSeen = false;
    bool seedSeen = false;
    bool ended = false;
    // Each pass overwrites the text that the words point into, so whatever the recording keeps
    // must be converted or copied before the next line is read.
    while (std::getline(in, text)) {
        ++lineNumber;
        const std::vector<std::string_view> words = Words(text);
        if (words.empty()) continue;
        const LineReader line(name, lineNumber, words);
        // Blank lines were skipped above, so they may follow the end line; anything else may not.
        if (ended) line.Fail("more after the end line");
        if (!headerSeen) {
            if (words[0] != Magic) line.Fail(fmt::format("not an input recording (it starts with '{}', not '{}')", words[0], Magic));
            line.ExpectCount(2);
            const int version = line.Number<int>(1, "version");
            if (version != Version) {
                line.Fail(fmt::format("recording version {} cannot be read by this build (it reads version {})", version, Version));
            }
            headerSeen = true;
            continue;
        }
        if (!seedSeen) {
            if (words[0] != "seed") line.Fail("the seed line must follow the header");
            line.ExpectCount(2);
            recording.seed = line.Number<std::uint64_t>(1, "seed");
            seedSeen = true;
            continue;
        }
        if (words[0] == "frame") {
            line.ExpectCount(5);
            Frame frame;
            frame.timeStep = line.Number<float>(1, "time step");
            frame.screenWidth = line.Number<int>(2, "screen width");
            frame.screenHeight = line.Number<int>(3, "screen height");
            frame.dpi = line.Number<float>(4, "dots per inch");
            // Zero passes: a frame may take no time.
            if (frame.timeStep < 0.0f) line.Fail("a negative time step");
            if (frame.screenWidth <= 0 || frame.screenHeight <= 0) line.Fail("the screen size must be positive");
            if (frame.dpi < 0.0f) line.Fail("negative dots per inch");
            recording.frames.push_back(std::move(frame));
        } else if (const auto kind = KindNamed(words[0])) {
            if (recording.frames.empty()) line.Fail(fmt::format("'{}' before the first frame", words[0]));
            line.ExpectCount(4);
            // The file puts the touch id before the coordinates while PointerEvent has it last,
            // hence the indices 2, 3, 1.
            recording.frames.back().events.push_back(
                {*kind, line.Number<float>(2, "x"), line.Number<float>(3, "y"), line.Number<int>(1, "touch id")});
        } else if (words[0] == "note") {
            if (recording.frames.empty()) line.Fail("'note' before the first frame");
            if (words.size() < 2) line.Fail("'note' without text");
            // The text from its first word to its last, inner spaces kept.
            const auto start = static_cast<std::size_t>(words[1].data() - text.data());
            // The words point into the text, so pointer differences are offsets: "note a  b" gives
            // start 5 and end 9, and the four characters "a  b" are kept.
            const auto end = static_cast<std::size_t>(words.back().data() + words.back().size() - text.data());
            recording.frames.back().notes.emplace_back(text, start, end - start);
        } else if (words[0] == "end") {
            line.ExpectCount(2);
            const auto count = line.Number<std::size_t>(1, "frame count");
            // Catches frame lines lost from the middle of a file that still has its end line.
            if (count != recording.frames.size()) {
                line.Fail(fmt::format("the end line counts {} frames, the file holds {}", count, recording.frames.size()));
            }
            ended = true;
        } else {
            line.Fail(fmt::format("unknown line '{}'", words[0]));
        }
    }
    // Running out of lines also sets the fail bit, so only the bad bit tells a read error from the
    // normal end.
    if (in.bad()) throw Error(fmt::format("{}: cannot be read", name));
    if (!headerSeen) throw Error(fmt::format("{}: empty, not an input recording", name));
    if (!ended) {
        throw Error(fmt::format("{}: cut short after {} frames (no end line)", name, recording.frames.size()));
    }
    return recording;
}

InputRecording InputRecording::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error(fmt::format("{}: cannot be opened", path.string()));
    return Parse(in, path.string());
}

void InputRecording::Write(std::ostream& out) const {
    WriteHeader(out, seed);
    for (const Frame& frame : frames) WriteFrame(out, frame);
    WriteEnd(out, frames.size());
}

void InputRecording::WriteHeader(std::ostream& out, std::uint64_t seed) {
    out << fmt::format("{} {}\nseed {}\n", Magic, Version, seed);
}

void InputRecording::WriteFrame(std::ostream& out, const Frame& frame) {
    // fmt's default float form is the shortest that reads back to the same bits.
    out << fmt::format("frame {} {} {} {}\n", frame.timeStep, frame.screenWidth, frame.screenHeight, frame.dpi);
    for (const PointerEvent& event : frame.events) {
        out << fmt::format("{} {} {} {}\n", kKindNames[static_cast<int>(event.kind)], event.touchId, event.x, event.y);
    }
    // Notes follow all of the frame's events, so the file does not show which came first within a
    // frame.
    for (const std::string& note : frame.notes) out << "note " << note << '\n';
}

void InputRecording::WriteEnd(std::ostream& out, std::size_t frameCount) { out << fmt::format("end {}\n", frameCount); }

}  // namespace engine
