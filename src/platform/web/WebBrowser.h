#pragma once
// Opens web pages from the game in a new tab of the player's browser. The game reaches it as
// the UrlOpener's handler, which has already refused every address that is not plain http or
// https; the new tab gets no handle back to the game's page.

#include <string>

namespace platform {

class WebBrowser {
public:
    // True once asked: a tab opened without a handle back cannot tell whether a pop-up
    // blocker stopped it.
    static bool Open(const std::string& url);
};

}  // namespace platform
