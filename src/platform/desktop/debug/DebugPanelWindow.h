#pragma once
// The desktop face of the debug options panel: a Dear ImGui window that lists what the game
// registered with engine::DebugOptionsService::Active() — category headers, a button per
// operation, an editor per value — plus the on-screen trigger (a small button in the top-right
// corner, or F1) and the red error badge. The service owns the state (visible or not, the
// options, the trigger switches); this window only draws it and turns clicks into service calls,
// so showing and hiding raise the service's visibility event whichever way they happen.
//
// The desktop loop calls Initialize once after the GL context exists, ProcessEvent for every
// SDL event, Render once a frame after the game has drawn (before the buffer swap) and
// Shutdown before the context goes. Mouse and keys go into ImGuiIO from ProcessEvent and are
// never re-read from the OS during Render, so tests can feed ImGuiIO directly between frames:
// the panel's ImGui context is made current by every call and stays current afterwards.

#include <vector>

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace platform {

class DebugPanelWindow {
public:
    DebugPanelWindow() = default;
    ~DebugPanelWindow();
    DebugPanelWindow(const DebugPanelWindow&) = delete;
    DebugPanelWindow& operator=(const DebugPanelWindow&) = delete;

    // Creates the ImGui context and its GL resources for `window` and its current `glContext`.
    // False (logged) when the GL backend cannot start; the game then runs without the panel.
    bool Initialize(SDL_Window* window, void* glContext);
    // Feeds one event to the panel. True when the panel used it and the game must not see it
    // (a click on the trigger or the open panel, typing into one of its fields).
    bool ProcessEvent(const SDL_Event& event);
    // Draws the trigger, the error badge and, while the service says it is visible, the panel.
    void Render();
    void Shutdown();

private:
    // A screen rectangle in window pixels.
    struct Area {
        float left, top, right, bottom;
    };

    void NewFrame();
    // Whether a press at (x, y) lands on what the panel drew last frame. ImGui's own answer
    // (WantCaptureMouse) only knows where the pointer was at the last frame, which for a tap is
    // somewhere else: the finger arrives and presses between two frames.
    bool Covers(float x, float y) const;

    SDL_Window* _window = nullptr;
    ImGuiContext* _context = nullptr;
    unsigned long long _lastFrameCounter = 0;
    // A press and its release inside one frame must still reach ImGui as a click: the release
    // waits until a frame has seen the press.
    bool _pressUnseen = false;
    bool _releaseWaiting = false;
    // The press went to the panel, so its moves and its release do too.
    bool _pressCaptured = false;
    // Drawn last frame: the open panel covers the screen, otherwise the trigger and the badge.
    bool _panelDrawn = false;
    std::vector<Area> _overlayAreas;
};

}  // namespace platform
