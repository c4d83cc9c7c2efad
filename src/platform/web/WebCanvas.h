#pragma once
// The page's canvas as the game's screen: an SDL window on the HTML element "#canvas" with a
// WebGL2 context (OpenGL ES 3.0, what the GL renderer needs). The page's style sheet sizes the
// canvas; SDL keeps its drawing buffer at that size times the device pixel ratio, so a phone's
// dense screen is drawn at its own resolution and follows rotations and resizes by itself.

#include <glm/vec2.hpp>

struct SDL_Window;

namespace platform {

class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // False (logged, nothing left open) when the browser gives no WebGL2 context.
    bool Open();
    void Close();

    SDL_Window* handle() const { return _window; }
    void* glContext() const { return _glContext; }
    // The drawing buffer's size in device pixels.
    glm::ivec2 DrawableSize() const;
    // The canvas's size in CSS pixels, the unit of mouse events.
    glm::ivec2 WindowSize() const;
    // 96 per CSS inch times the device pixel ratio: browsers know no physical size.
    float Dpi() const;

private:
    SDL_Window* _window = nullptr;
    void* _glContext = nullptr;
    bool _videoStarted = false;
};

}  // namespace platform
