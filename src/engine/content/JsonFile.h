#pragma once
// Reading JSON text. Comments (// and /* */) are allowed, since authored files need notes;
// malformed text fails with "file:line:column: malformed JSON: ..." and a missing file with
// its name.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
public:
    static nlohmann::json Parse(std::string_view text, const std::string& source);
    static nlohmann::json Read(const std::filesystem::path& path);
};

}  // namespace engine
