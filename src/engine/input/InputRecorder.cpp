/*
 * Gathers pointer events and notes in one frame object and appends it to the stream when the frame
 * ends. Open starts the file and hooks an observer into Input, EndFrame adds the time step and
 * screen, and Close unhooks the observer and writes the frame count. Without an open file, Note,
 * EndFrame and Close do nothing.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

InputRecorder::~InputRecorder() { Close(); }

bool InputRecorder::Open(const std::filesystem::path& path, std::uint64_t seed) {
    Close();
    _out.open(path, std::ios::binary | std::ios::trunc);
    if (!_out) {
        Log::Error("cannot write the input recording {}", path.string());
        return false;
    }
    _path = path;
    _frameCount = 0;
    _frame = {};
    InputRecording::WriteHeader(_out, seed);
    // The observer holds this, so it must be unhooked before the recorder goes; the destructor
    // does that through Close.
    Input::SetEventObserver([this](const PointerEvent& event) { _frame.events.push_back(event); });
    return true;
}

void InputRecorder::Note(std::string_view text) {
    // A blank note would become a bare 'note' line, which Parse refuses.
    if (!IsOpen() || text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    std::string note(text);
    for (char& c : note) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    _frame.notes.push_back(std::move(note));
}

void InputRecorder::EndFrame(float timeStep) {
    if (!IsOpen()) return;
    _frame.timeStep = timeStep;
    _frame.screenWidth = Input::ScreenWidth();
    _frame.screenHeight = Input::ScreenHeight();
    _frame.dpi = Input::Dpi();
    InputRecording::WriteFrame(_out, _frame);
    _frame.events.clear();
    _frame.notes.clear();
    ++_frameCount;
}

bool InputRecorder::Close() {
    if (!IsOpen()) return true;
    Input::SetEventObserver({});
    InputRecording::WriteEnd(_out, _frameCount);
    _out.close();
    // Stream errors stick, so a write that failed in an earlier frame still shows here.
    if (_out.fail()) {
        Log::Error("the input recording {} could not be written completely", _path.string());
        return false;
    }
    Log::Info("input of {} frames recorded in {}", _frameCount, _path.string());
    return true;
}

}  // namespace engine
