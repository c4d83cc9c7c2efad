/*
 * Hands the address to window.open in the page's script and reports success without knowing the
 * outcome.
 */
#include "platform/web/WebBrowser.h"

#include <emscripten.h>

EM_JS(void, vr_open_tab, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

namespace platform {

bool WebBrowser::Open(const std::string& url) {
    vr_open_tab(url.c_str());
    return true;
}

}  // namespace platform
