#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocumentBuilder.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& source) {
    JsonDocumentBuilder builder(text, source);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true, true);
    return builder.Take();
}

nlohmann::json JsonFile::Read(const std::filesystem::path& path) {
    const std::string name = path.generic_string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) throw ContentError(name + ": cannot open the file");
    if (error) throw ContentError(fmt::format("{}: cannot open the file: {}", name, error.message()));
    if (!std::filesystem::is_regular_file(status)) throw ContentError(name + ": not a regular file");
    if (const auto size = std::filesystem::file_size(path, error); !error && size > MaxFileSize) {
        throw ContentError(fmt::format("{}: {} bytes is larger than a content file may be ({} bytes)", name, size,
                                       MaxFileSize));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw ContentError(fmt::format("{}: cannot open the file", path.generic_string()));
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), name);
}

std::vector<std::filesystem::path> JsonFile::ListFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) {
        throw ContentError(fmt::format("{}: cannot read the folder: {}", folder.generic_string(), error.message()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
