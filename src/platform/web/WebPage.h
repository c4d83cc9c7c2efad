#pragma once
// What the game says to the page around the canvas. Facts are read-only values the page
// publishes as `window.volleyrun` (state, level, frame count...) for tests and for a curious
// player's console; messages are the page's own lines of text over the canvas.

#include <string>

namespace platform {

class WebPage {
public:
    static void SetFact(const std::string& name, double value);
    static void SetFact(const std::string& name, const std::string& text);
    // A short line at the top of the page that fades after a few seconds.
    static void Notice(const std::string& text);
    // The game cannot run: the canvas gives way to this message.
    static void Fail(const std::string& text);
    // Milliseconds since the page began to load (performance.now()).
    static double TimeMs();
};

}  // namespace platform
