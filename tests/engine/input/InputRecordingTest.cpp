#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using engine::Input;
using engine::InputRecording;
using engine::PointerEvent;
using Kind = PointerEvent::Kind;

class InputRecordingTest : public ::testing::Test {
protected:
    InputRecordingTest() { Input::Reset(); }
    ~InputRecordingTest() override {
        Input::Reset();
        std::filesystem::remove(_file);
    }
    // Named by the test too: the web build's tests run in parallel under node, where every
    // process has the same id.
    const std::filesystem::path _file =
        std::filesystem::temp_directory_path() /
        ("volleyrun-recording-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
};

InputRecording Parse(const std::string& text) {
    std::istringstream in(text);
    return InputRecording::Parse(in, "take.rec");
}

// Odd floats (a real frame time, a thirds-of-a-pixel drag, a huge and a tiny number) come back
// with the same bits, and the events keep their frame and order.
TEST_F(InputRecordingTest, WriteThenParseGivesTheSameRecording) {
    InputRecording recording;
    recording.seed = 18446744073709551615ull;
    recording.frames.push_back({0.0168923f, 540, 960, 0.0f, {}, {}});
    recording.frames.push_back({1.0f / 60.0f, 1080, 1920, 96.5f,
                                {{Kind::Press, 270.0f, 432.33334f, 0},
                                 {Kind::Move, 1e-7f, 3.4e38f, 1},
                                 {Kind::Release, -0.0f, 1.0f / 3.0f, 0}},
                                {}});
    recording.frames.push_back({0.0f, 540, 960, 0.0f, {{Kind::Move, 1.0f, 2.0f, 0}}, {"hash 282f", "two  spaces"}});
    std::ostringstream out;
    recording.Write(out);
    const InputRecording back = Parse(out.str());
    EXPECT_EQ(back.seed, recording.seed);
    EXPECT_EQ(back.frames, recording.frames);
}

// Every way a file can be wrong is refused with the file, the line and what is wrong.
TEST_F(InputRecordingTest, MalformedFilesAreRefusedWithTheirLine) {
    const std::string head = "volleyrun-input 1\nseed 3\n";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"empty", "", "take.rec: empty"},
        {"other file", "PNG\n", "take.rec:1: not an input recording"},
        {"newer version", "volleyrun-input 2\nseed 3\nend 0\n", "take.rec:1: recording version 2"},
        {"no seed", "volleyrun-input 1\nframe 0.1 5 5 0\n", "take.rec:2: the seed line"},
        {"truncated", head + "frame 0.016 540 960 0\npress 0 1 2\n", "take.rec: cut short after 1 frames"},
        {"cut mid line", head + "frame 0.016 540 960 0\npress 0 1\n", "take.rec:4: 'press' takes 3 values, found 2"},
        {"event first", head + "move 0 1 2\nend 0\n", "take.rec:3: 'move' before the first frame"},
        {"bad number", head + "frame 0.01x 540 960 0\nend 1\n", "take.rec:3: time step '0.01x' is not a number"},
        {"not finite", head + "frame inf 540 960 0\nend 1\n", "take.rec:3: time step 'inf' is not finite"},
        {"negative step", head + "frame -0.5 540 960 0\nend 1\n", "take.rec:3: a negative time step"},
        {"no screen", head + "frame 0.1 0 960 0\nend 1\n", "take.rec:3: the screen size must be positive"},
        {"wrong count", head + "frame 0.1 5 5 0\nend 2\n", "take.rec:4: the end line counts 2 frames, the file holds 1"},
        {"after end", head + "end 0\nframe 0.1 5 5 0\n", "take.rec:4: more after the end line"},
        {"unknown", head + "tap 0 1 2\n", "take.rec:3: unknown line 'tap'"},
        {"empty note", head + "frame 0.1 5 5 0\nnote  \nend 1\n", "take.rec:4: 'note' without text"},
        {"note first", head + "note hash 1\nend 0\n", "take.rec:3: 'note' before the first frame"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const InputRecording::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
    EXPECT_THROW(InputRecording::Load(_file.string() + ".missing"), InputRecording::Error);
}

// The recorder sees each event exactly as fed (a repeated press stays one press), keeps the
// frame's screen, step and notes (on one line), and leaves a file that loads back to what was fed; closing stops it
// watching. Applying a frame feeds Input the same events again.
TEST_F(InputRecordingTest, RecorderKeepsWhatWasFedAndItReplays) {
    {
        engine::InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(_file, 42));
        Input::SetScreen(540, 960, 0.0f);
        Input::PointerPressed(10, 20);
        Input::PointerPressed(11, 21);  // a held finger pressed again
        recorder.Note("level\nended");
        recorder.Note("  ");  // nothing to note
        recorder.EndFrame(0.02f);
        Input::SetScreen(600, 900, 120.0f);
        Input::PointerReleased(12, 22);
        recorder.EndFrame(0.0175f);
        ASSERT_TRUE(recorder.Close());
        Input::PointerPressed(1, 1);  // after closing: not recorded
    }
    const InputRecording loaded = InputRecording::Load(_file);
    EXPECT_EQ(loaded.seed, 42u);
    ASSERT_EQ(loaded.frames.size(), 2u);
    EXPECT_EQ(loaded.frames[0], (InputRecording::Frame{0.02f, 540, 960, 0.0f,
                                                      {{Kind::Press, 10, 20, 0}, {Kind::Press, 11, 21, 0}},
                                                      {"level ended"}}));
    EXPECT_EQ(loaded.frames[1], (InputRecording::Frame{0.0175f, 600, 900, 120.0f, {{Kind::Release, 12, 22, 0}}, {}}));

    Input::Reset();
    Input::BeginFrame();
    loaded.frames[0].Apply();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(11, 21));
    Input::BeginFrame();
    loaded.frames[1].Apply();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::ScreenWidth(), 600);
    EXPECT_EQ(Input::Dpi(), 120.0f);
}

// A recorder that is dropped without Close still ends its file; one that cannot write says so.
TEST_F(InputRecordingTest, RecorderEndsItsFileAndRefusesAnUnwritablePath) {
    {
        engine::InputRecorder recorder;
        ASSERT_TRUE(recorder.Open(_file, 1));
        Input::SetScreen(540, 960, 0.0f);
        recorder.EndFrame(0.01f);
    }
    EXPECT_EQ(InputRecording::Load(_file).frames.size(), 1u);
    engine::InputRecorder recorder;
    EXPECT_FALSE(recorder.Open(_file / "no" / "such" / "folder", 1));
    EXPECT_FALSE(recorder.IsOpen());
}

}  // namespace
