/*
 * Keeps the path to the value being read as a stack of steps, pushed when a Scope opens and popped
 * when it closes, and spells it out when asked. Fail therefore has to be called while the scopes
 * of the faulty value are still open.
 */
#include "engine/content/LoadContext.h"

#include "engine/content/ContentError.h"

#include <fmt/format.h>

#include <string_view>

namespace engine {

LoadContext::Scope::Scope(LoadContext& context, std::string_view key) : _context(context) {
    // The data pointer must not be null, even for an empty key, as a null key marks an index.
    _context._path.push_back({key.data(), key.size()});
}

LoadContext::Scope::Scope(LoadContext& context, std::size_t index) : _context(context) {
    _context._path.push_back({nullptr, index});
}

std::string LoadContext::PathOf(const std::vector<Step>& steps) {
    if (steps.empty()) return "/";
    std::string path;
    for (const Step& step : steps) {
        path += '/';
        if (!step.key) {
            path += std::to_string(step.size);
            continue;
        }
        // JSON pointer escaping, so a key holding '/' still names one step.
        for (char c : std::string_view(step.key, step.size)) {
            // Working character by character keeps an escape from being escaped again: "~/x" gives
            // "~0~1x".
            if (c == '~') {
                path += "~0";
            } else if (c == '/') {
                path += "~1";
            } else {
                path += c;
            }
        }
    }
    return path;
}

std::string LoadContext::Describe(std::string_view message) const {
    return fmt::format("{}: {}: {}", _source, Path(), message);
}

void LoadContext::Fail(std::string_view message) const { throw ContentError(Describe(message)); }

}  // namespace engine
