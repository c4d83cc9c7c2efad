/*
 * Adds a listener to Log on construction and removes it on destruction; in between, each line is
 * stored with its severity for Count and Contains to search.
 */
#pragma once
// Collects the log lines written while it lives, so tests can check warnings and errors.

#include "engine/core/Log.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

class LogCapture {
public:
    LogCapture() {
        // The listener holds this, so the object must stay at one address until the destructor
        // removes it; copying is deleted for that reason.
        _token = Log::AddListener([this](LogSeverity severity, std::string_view line) {
            _lines.emplace_back(severity, std::string(line));
        });
    }
    ~LogCapture() { Log::RemoveListener(_token); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t Count(LogSeverity severity) const {
        std::size_t n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& [s, line] : _lines) n += s == severity;
        return n;
    }
    bool Contains(std::string_view text) const {
        for (const auto& [s, line] : _lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::uint64_t _token;
    std::vector<std::pair<LogSeverity, std::string>> _lines;
};

}  // namespace engine::testing
