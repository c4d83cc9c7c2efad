#include "engine/content/LoadContext.h"

#include "engine/content/ContentError.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

LoadContext::Scope::Scope(LoadContext& context, std::string_view key) : _context(context) {
    // JSON pointer escaping, so a key holding '/' still names one step. Keys rarely hold either
    // character, and a scope is opened for every value read.
    if (std::none_of(key.begin(), key.end(), [](char c) { return c == '~' || c == '/'; })) {
        _context._path.emplace_back(key);
        return;
    }
    std::string segment;
    for (char c : key) {
        if (c == '~') {
            segment += "~0";
        } else if (c == '/') {
            segment += "~1";
        } else {
            segment += c;
        }
    }
    _context._path.push_back(std::move(segment));
}

LoadContext::Scope::Scope(LoadContext& context, std::size_t index) : _context(context) {
    _context._path.push_back(std::to_string(index));
}

std::string LoadContext::Path() const {
    if (_path.empty()) return "/";
    std::string path;
    for (const std::string& segment : _path) {
        path += '/';
        path += segment;
    }
    return path;
}

std::string LoadContext::Describe(std::string_view message) const {
    return fmt::format("{}: {}: {}", _source, Path(), message);
}

void LoadContext::Fail(std::string_view message) const { throw ContentError(Describe(message)); }

}  // namespace engine
