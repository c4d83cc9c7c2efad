#pragma once
// Opens web pages in the desktop's browser through xdg-open. The game reaches it as the
// UrlOpener's handler, which has already refused every address that is not plain http or
// https; the address still travels as xdg-open's one argument, never through a shell.

#include <string>

namespace platform {

class DesktopBrowser {
public:
    // False when xdg-open cannot be started. Returns at once: the browser is waited for off
    // the main thread.
    static bool Open(const std::string& url);
};

}  // namespace platform
