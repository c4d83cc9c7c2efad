/*
 * Open tests an address, then hands it to the one shared handler or, with none set, logs it and
 * reports success.
 */
#include "utilities/UrlOpener.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {
UrlOpener::Handler handler;
}

void UrlOpener::SetHandler(Handler newHandler) { handler = std::move(newHandler); }

bool UrlOpener::IsSafeWebAddress(std::string_view url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    const bool hasHost = url.size() > url.find("//") + 2;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes above 0x7F would be negative and count as control characters
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    return hasHost && clean;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsSafeWebAddress(url)) {
        engine::Log::Warning("not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    const std::string address(url);
    if (!handler) {
        engine::Log::Info("would open the web page {}", address);
        return true;
    }
    if (!handler(address)) {
        engine::Log::Warning("the web page {} could not be opened", address);
        return false;
    }
    return true;
}
