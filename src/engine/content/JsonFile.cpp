#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3, column 14:
// syntax error ..."; the reason is what follows the position.
std::string Reason(const nlohmann::json::parse_error& error) {
    const std::string what = error.what();
    const auto column = what.find(", column ");
    const auto colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& source) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        // error.byte counts from 1 and points at the last character read.
        const std::size_t offset = std::min(error.byte == 0 ? 0 : error.byte - 1, text.size());
        const std::string_view before = text.substr(0, offset);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
        throw ContentError(fmt::format("{}:{}:{}: malformed JSON: {}", source, line, column, Reason(error)));
    }
}

nlohmann::json JsonFile::Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ContentError(fmt::format("{}: cannot open the file", path.generic_string()));
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.generic_string());
}

}  // namespace engine
