#include "platform/desktop/debug/DebugPanelWindow.h"

#include "engine/core/Log.h"
#include "engine/services/DebugOptionsService.h"

#include <GL/gl.h>
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

using engine::DebugOption;
using engine::DebugOptionsService;
using engine::FieldKind;
using engine::FieldValue;

constexpr const char* PanelTitle = "Debug Options";
constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Sized for a finger on the phone-shaped window.
constexpr float FontSize = 18.0f;
constexpr float TriggerSize = 44.0f;
constexpr float ScreenMargin = 10.0f;
// What the player asked for this frame. It runs once the frame is drawn, so game code never runs
// in the middle of the ImGui frame or while the option list is being walked (a button may well
// change what the panel lists).
using Requests = std::vector<std::function<void()>>;

constexpr ImGuiWindowFlags OverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                          ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                          ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

// GLSL 1.50 needs a 3.2+ context (core profiles refuse older shaders); 1.30 serves the rest.
// WebGL2 takes GLSL ES 3.00 only (the backend is built for it).
const char* ShaderVersion() {
#ifdef VR_GL_ES
    return "#version 300 es";
#else
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 2) ? "#version 150" : "#version 130";
#endif
}

// An option request runs only while its entry is still listed: an earlier request of the same
// frame may have unregistered its object.
bool IsListed(const DebugOptionsService& service, const DebugOption& option) {
    const std::vector<const DebugOption*> options = service.Options();
    return std::find(options.begin(), options.end(), &option) != options.end();
}

std::function<void()> SetRequest(DebugOptionsService& service, const DebugOption& option, FieldValue value) {
    return [&service, &option, value = std::move(value)] {
        if (IsListed(service, option)) service.Set(option, value);
    };
}

std::function<void()> InvokeRequest(DebugOptionsService& service, const DebugOption& option) {
    return [&service, &option] {
        if (IsListed(service, option)) service.Invoke(option);
    };
}

// The rectangle of the window being drawn, as left, top, right, bottom.
ImVec4 CurrentWindowArea() {
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    return ImVec4(pos.x, pos.y, pos.x + size.x, pos.y + size.y);
}

// Opens the panel from a small button in the top-right corner; returns where it was drawn.
ImVec4 DrawTrigger(DebugOptionsService& service, Requests& requests) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x - ScreenMargin, ScreenMargin), ImGuiCond_Always, ImVec2(1, 0));
    ImGui::SetNextWindowBgAlpha(0.4f);
    ImGui::Begin("##DebugTrigger", nullptr, OverlayFlags);
    if (ImGui::Button("DBG", ImVec2(TriggerSize, TriggerSize))) requests.push_back([&service] { service.Show(); });
    const ImVec4 area = CurrentWindowArea();
    ImGui::End();
    return area;
}

// Errors logged since the panel was last open; tapping the badge opens it. Returns where it was
// drawn.
ImVec4 DrawErrorBadge(DebugOptionsService& service, Requests& requests) {
    ImGui::SetNextWindowPos(ImVec2(ScreenMargin, ScreenMargin), ImGuiCond_Always);
    ImGui::Begin("##DebugErrors", nullptr, OverlayFlags | ImGuiWindowFlags_NoBackground);
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.75f, 0.1f, 0.1f, 0.9f));
    const int count = service.UnseenErrorCount();
    const std::string label = count == 1 ? "1 error" : std::to_string(count) + " errors";
    if (ImGui::Button(label.c_str(), ImVec2(0, TriggerSize))) requests.push_back([&service] { service.Show(); });
    ImGui::PopStyleColor();
    const ImVec4 area = CurrentWindowArea();
    ImGui::End();
    return area;
}

// A numeric editor: a slider inside the option's range, otherwise a field that applies on Enter
// (so typing "12" into a level number does not first load level 1).
template <typename T>
void DrawNumber(DebugOptionsService& service, const DebugOption& option, ImGuiDataType type, T value,
                const char* format, Requests& requests) {
    bool changed = false;
    if (const auto& range = option.Range()) {
        const T min = static_cast<T>(range->min);
        const T max = static_cast<T>(range->max);
        changed = ImGui::SliderScalar("##value", type, &value, &min, &max, format, ImGuiSliderFlags_AlwaysClamp);
    } else {
        changed = ImGui::InputScalar("##value", type, &value, nullptr, nullptr, format,
                                     ImGuiInputTextFlags_EnterReturnsTrue);
    }
    if (changed) requests.push_back(SetRequest(service, option, FieldValue(value)));
}

void DrawChoice(DebugOptionsService& service, const DebugOption& option, Requests& requests) {
    const std::string current = option.ValueText();
    if (!ImGui::BeginCombo("##value", current.c_str())) return;
    for (const std::string& choice : option.Choices()) {
        if (ImGui::Selectable(choice.c_str(), choice == current)) {
            requests.push_back(SetRequest(service, option, FieldValue(choice)));
        }
    }
    ImGui::EndCombo();
}

void DrawOption(DebugOptionsService& service, const DebugOption& option, Requests& requests) {
    ImGui::PushID(&option);
    const FieldValue value = option.Get();
    const char* name = option.Name().c_str();
    switch (option.Kind()) {
        case FieldKind::Action:
            if (ImGui::Button(name, ImVec2(-FLT_MIN, 0))) requests.push_back(InvokeRequest(service, option));
            break;
        case FieldKind::Bool: {
            bool on = std::get<bool>(value);
            if (ImGui::Checkbox(name, &on)) requests.push_back(SetRequest(service, option, FieldValue(on)));
            break;
        }
        default:
            // Label above a full-width editor: the names are long and the window is narrow.
            ImGui::TextUnformatted(name);
            ImGui::SetNextItemWidth(-FLT_MIN);
            switch (option.Kind()) {
                case FieldKind::Int:
                    DrawNumber(service, option, ImGuiDataType_S32, std::get<int>(value), "%d", requests);
                    break;
                case FieldKind::Int64:
                    DrawNumber(service, option, ImGuiDataType_S64, std::get<std::int64_t>(value), "%lld", requests);
                    break;
                case FieldKind::Float:
                    DrawNumber(service, option, ImGuiDataType_Float, std::get<float>(value), "%.3f", requests);
                    break;
                case FieldKind::Double:
                    DrawNumber(service, option, ImGuiDataType_Double, std::get<double>(value), "%.4f", requests);
                    break;
                case FieldKind::Text: {
                    std::string text = std::get<std::string>(value);
                    if (ImGui::InputText("##value", &text, ImGuiInputTextFlags_EnterReturnsTrue)) {
                        requests.push_back(SetRequest(service, option, FieldValue(text)));
                    }
                    break;
                }
                case FieldKind::Enum: DrawChoice(service, option, requests); break;
                default: break;
            }
    }
    ImGui::PopID();
}

void DrawErrors(DebugOptionsService& service, Requests& requests) {
    if (service.RecentErrors().empty() || !ImGui::CollapsingHeader("Errors")) return;
    for (const std::string& line : service.RecentErrors()) {
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1.0f));
        ImGui::TextWrapped("%s", line.c_str());
        ImGui::PopStyleColor();
    }
    if (ImGui::Button("Clear errors", ImVec2(-FLT_MIN, 0))) requests.push_back([&service] { service.ClearErrors(); });
}

// The whole screen: on a phone the panel is the only thing worth looking at while it is open
// (the game is frozen behind it).
void DrawPanel(DebugOptionsService& service, Requests& requests) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->WorkPos, ImGuiCond_Always);
    ImGui::SetNextWindowSize(viewport->WorkSize, ImGuiCond_Always);
    bool open = true;
    if (ImGui::Begin(PanelTitle, &open,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                         ImGuiWindowFlags_NoSavedSettings)) {
        if (ImGui::Button("Close", ImVec2(-FLT_MIN, 0))) open = false;
        for (const std::string& category : service.Categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
            for (const DebugOption* option : service.OptionsIn(category)) DrawOption(service, *option, requests);
        }
        DrawErrors(service, requests);
    }
    ImGui::End();
    if (!open) requests.push_back([&service] { service.Hide(); });
}

}  // namespace

DebugPanelWindow::~DebugPanelWindow() { Shutdown(); }

bool DebugPanelWindow::Initialize(SDL_Window* window, void* glContext) {
    if (_context) return true;
    _window = window;
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the panel's layout is worth a file in the working directory.
    io.IniFilename = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(FontFile, ec)) {
        io.Fonts->AddFontFromFileTTF(FontFile, FontSize);
    } else {
        io.FontGlobalScale = FontSize / 13.0f;  // the built-in font is 13 pixels high
    }
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScrollbarSize = 20.0f;

    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init(ShaderVersion())) {
        engine::Log::Error("debug panel: Dear ImGui could not start on this window; the panel is not available");
        Shutdown();
        return false;
    }
    _lastFrameCounter = SDL_GetPerformanceCounter();
    return true;
}

bool DebugPanelWindow::ProcessEvent(const SDL_Event& event) {
    if (!_context) return false;
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Keys, text, the wheel and focus go through the SDL backend; the pointer is fed here, because
    // the backend's frame start re-reads the OS mouse and would erase input given to ImGuiIO.
    ImGui_ImplSDL2_ProcessEvent(&event);
    switch (event.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return _pressCaptured || io.WantCaptureMouse;
        case SDL_MOUSEBUTTONDOWN: {
            const ImVec2 at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool overPanel = io.WantCaptureMouse || Covers(at.x, at.y);
            if (event.button.button != SDL_BUTTON_LEFT) return overPanel;
            io.MousePos = at;
            io.MouseDown[0] = true;
            _pressUnseen = true;
            _pressCaptured = overPanel;
            return overPanel;
        }
        case SDL_MOUSEBUTTONUP: {
            const bool captured = _pressCaptured || io.WantCaptureMouse;
            if (event.button.button != SDL_BUTTON_LEFT) return captured;
            if (_pressUnseen) {
                _releaseWaiting = true;
            } else {
                io.MouseDown[0] = false;
            }
            _pressCaptured = false;
            return captured;
        }
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            return false;
        default: return false;
    }
}

void DebugPanelWindow::Render() {
    if (!_context) return;
    ImGui::SetCurrentContext(_context);
    NewFrame();
    Requests requests;
    _panelDrawn = false;
    _overlayAreas.clear();
    auto keepArea = [this](const ImVec4& a) { _overlayAreas.push_back(Area{a.x, a.y, a.z, a.w}); };
    if (DebugOptionsService* service = DebugOptionsService::Active(); service && service->IsInitialized()) {
        if (service->IsTriggerEnabled() && ImGui::IsKeyPressed(SDL_SCANCODE_F1, false)) {
            requests.push_back([service] { service->IsVisible() ? service->Hide() : service->Show(); });
        }
        if (service->IsVisible()) {
            DrawPanel(*service, requests);
            _panelDrawn = true;
        } else {
            if (service->IsTriggerEnabled()) keepArea(DrawTrigger(*service, requests));
            if (service->IsErrorNotificationEnabled() && service->UnseenErrorCount() > 0) {
                keepArea(DrawErrorBadge(*service, requests));
            }
        }
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    for (auto& request : requests) request();
}

void DebugPanelWindow::Shutdown() {
    if (!_context) return;
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    if (io.BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
    if (io.BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
    _context = nullptr;
    _window = nullptr;
}

bool DebugPanelWindow::Covers(float x, float y) const {
    if (_panelDrawn) return true;
    return std::any_of(_overlayAreas.begin(), _overlayAreas.end(),
                       [&](const Area& a) { return x >= a.left && x < a.right && y >= a.top && y < a.bottom; });
}

void DebugPanelWindow::NewFrame() {
    ImGuiIO& io = ImGui::GetIO();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    int drawableWidth = 0;
    int drawableHeight = 0;
    SDL_GL_GetDrawableSize(_window, &drawableWidth, &drawableHeight);
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    if (width > 0 && height > 0) {
        io.DisplayFramebufferScale = ImVec2(static_cast<float>(drawableWidth) / static_cast<float>(width),
                                            static_cast<float>(drawableHeight) / static_cast<float>(height));
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        static_cast<double>(now - _lastFrameCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    // ImGui refuses a zero step; two frames inside one counter tick still move time on a little.
    io.DeltaTime = seconds > 0 ? static_cast<float>(seconds) : 1.0f / 1000.0f;
    _lastFrameCounter = now;

    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    if (_releaseWaiting) {
        io.MouseDown[0] = false;
        _releaseWaiting = false;
    }
    _pressUnseen = false;
}

}  // namespace platform
