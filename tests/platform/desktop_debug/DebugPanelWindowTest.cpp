#include "platform/desktop/debug/DebugPanelWindow.h"

#include "engine/core/Log.h"
#include "engine/services/DebugOptionsService.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::DebugOptionsService;

struct PanelOptions {
    int presses = 0;
    bool Cheats = false;

    void Press() { ++presses; }

    static void Describe(engine::TypeDescriptor<PanelOptions>& d) {
        d.Action("AddMoney_5K", &PanelOptions::Press).Category("Cheats");
        d.Field("Cheats", &PanelOptions::Cheats).Category("Cheats");
    }
};

// A hidden window with a real GL context (the offscreen driver needs no display), the panel on
// it, and a service with one options object. Input goes in through ImGuiIO between frames.
class DebugPanelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        _window = SDL_CreateWindow("panel", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _gl = SDL_GL_CreateContext(_window);
        if (!_gl) GTEST_SKIP() << "no GL context: " << SDL_GetError();
        ASSERT_TRUE(panel.Initialize(_window, _gl));

        service.MakeActive();
        service.Register(options);
        service.Initialize();
        service.SetTriggerEnabled(true);
        service.OnVisibilityChanged.Subscribe([this](bool visible) { visibility.push_back(visible); });
        Frames(2);  // auto-sized windows take a frame to measure themselves
    }

    void TearDown() override {
        panel.Shutdown();
        if (_gl) SDL_GL_DeleteContext(_gl);
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) panel.Render();
    }

    // Hover, press, release: one frame each, as a finger would.
    void ClickAt(ImVec2 position) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = position;
        Frames(1);
        io.MouseDown[0] = true;
        Frames(1);
        io.MouseDown[0] = false;
        Frames(2);
    }

    void PressF1() {
        ImGuiIO& io = ImGui::GetIO();
        io.KeysDown[SDL_SCANCODE_F1] = true;
        Frames(1);
        io.KeysDown[SDL_SCANCODE_F1] = false;
        Frames(1);
    }

    // The centre of an overlay window drawn this frame, or nothing when it is not drawn.
    static std::optional<ImVec2> WindowCentre(const char* name) {
        ImGuiWindow* window = ImGui::FindWindowByName(name);
        if (!window || !window->Active) return std::nullopt;
        return window->Rect().GetCenter();
    }

    // The centre of the n-th single-line row of the panel (0 is the Close button; category
    // headers, buttons and check boxes are one frame high each). `left` aims at the start of the
    // row, where a check box has its box.
    static ImVec2 PanelRow(int row, bool left = false) {
        ImGuiWindow* window = ImGui::FindWindowByName("Debug Options");
        const ImGuiStyle& style = ImGui::GetStyle();
        const float height = ImGui::GetFrameHeight();
        const ImVec2 start = window->DC.CursorStartPos;
        const float y = start.y + row * (height + style.ItemSpacing.y) + height / 2;
        return ImVec2(left ? start.x + height / 2 : window->Rect().GetCenter().x, y);
    }

    PanelOptions options;
    DebugOptionsService service;
    platform::DebugPanelWindow panel;
    std::vector<bool> visibility;

private:
    SDL_Window* _window = nullptr;
    SDL_GLContext _gl = nullptr;
};

TEST_F(DebugPanelWindowTest, TheCornerTriggerOpensThePanelAndCloseHidesIt) {
    const auto trigger = WindowCentre("##DebugTrigger");
    ASSERT_TRUE(trigger);
    EXPECT_GT(trigger->x, 540 / 2) << "the trigger sits in the top-right corner";
    ClickAt(*trigger);
    EXPECT_TRUE(service.IsVisible());
    EXPECT_FALSE(WindowCentre("##DebugTrigger")) << "no trigger over the open panel";

    ClickAt(PanelRow(0));
    EXPECT_FALSE(service.IsVisible());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(DebugPanelWindowTest, ButtonsAndCheckBoxesReachTheOptions) {
    service.Show();
    Frames(2);
    ClickAt(PanelRow(2));
    EXPECT_EQ(options.presses, 1);

    std::vector<std::string> changed;
    service.OnOptionChanged.Subscribe([&](const engine::DebugOption& o) { changed.push_back(o.Name()); });
    ClickAt(PanelRow(3, true));
    EXPECT_TRUE(options.Cheats);
    EXPECT_EQ(changed, std::vector<std::string>{"Cheats"});
}

TEST_F(DebugPanelWindowTest, F1TogglesThePanelOnlyWhileTheTriggerIsOn) {
    PressF1();
    EXPECT_TRUE(service.IsVisible());
    PressF1();
    EXPECT_FALSE(service.IsVisible());

    service.SetTriggerEnabled(false);
    Frames(1);
    EXPECT_FALSE(WindowCentre("##DebugTrigger"));
    PressF1();
    EXPECT_FALSE(service.IsVisible());
    EXPECT_EQ(visibility, (std::vector<bool>{true, false}));
}

TEST_F(DebugPanelWindowTest, TheErrorBadgeAppearsForUnseenErrorsAndOpensThePanel) {
    service.SetErrorNotificationEnabled(true);
    Frames(1);
    EXPECT_FALSE(WindowCentre("##DebugErrors"));
    engine::Log::Error("something broke");
    Frames(2);
    const auto badge = WindowCentre("##DebugErrors");
    ASSERT_TRUE(badge);
    ClickAt(*badge);
    EXPECT_TRUE(service.IsVisible());
    EXPECT_EQ(service.UnseenErrorCount(), 0);
}

// The desktop loop asks ProcessEvent whether the game may see an event. A tap moves the pointer
// and presses between two frames, so the answer cannot rest on where ImGui last saw the pointer.
TEST_F(DebugPanelWindowTest, ATapOnTheTriggerIsKeptFromTheGame) {
    const auto trigger = WindowCentre("##DebugTrigger");
    ASSERT_TRUE(trigger);
    auto button = [](Uint32 type, ImVec2 at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        return event;
    };
    struct Case {
        const char* name;
        ImVec2 at;
        bool kept;
    };
    // In this order: the tap on the trigger opens the panel, which then covers everything.
    const Case cases[] = {
        {"on the game", ImVec2(270, 600), false},
        {"on the trigger", *trigger, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panel.ProcessEvent(button(SDL_MOUSEBUTTONDOWN, c.at)), c.kept);
        EXPECT_EQ(panel.ProcessEvent(button(SDL_MOUSEBUTTONUP, c.at)), c.kept);
        Frames(2);
        EXPECT_EQ(service.IsVisible(), c.kept);
    }
}

TEST_F(DebugPanelWindowTest, WithoutAnActiveServiceNothingIsDrawn) {
    DebugOptionsService other;
    other.MakeActive();  // switched off: never initialised
    Frames(2);
    EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 0);
}

}  // namespace
