#pragma once
// Opens a web page in the device's browser. Only plain http and https addresses are opened
// (no other scheme, no white space or control characters), so an address from a setting can
// never start a program or reach a local file. Without a browser (headless runs, tests) the
// address is written to the log instead; the platform layer installs the real opener.

#include <functional>
#include <string>
#include <string_view>

class UrlOpener {
public:
    // Receives addresses that passed the check; returns whether the page opened.
    using Handler = std::function<bool(const std::string& url)>;

    // An empty handler restores logging.
    static void SetHandler(Handler handler);
    // False for a refused address or a page that did not open (both logged).
    static bool Open(std::string_view url);
    static bool IsSafeWebAddress(std::string_view url);
};
