#include "engine/content/JsonFile.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocumentBuilder.h"
#include "engine/content/JsonQuickParser.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& source) {
    if (auto document = JsonQuickParser::Parse(text)) return std::move(*document);
    // Whatever the quick parser declines, nlohmann reads or words the fault of.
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
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > MaxFileSize) {
        throw ContentError(fmt::format("{}: {} bytes is larger than a content file may be ({} bytes)", name, size,
                                       MaxFileSize));
    }
    // Straight into a string of the file's size: start-up reads a hundred of these, and a file
    // stream copied through a string stream cost a third as much as parsing them.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw ContentError(fmt::format("{}: cannot open the file", path.generic_string()));
    std::string text(error ? 0 : static_cast<std::size_t>(size), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    // A file that grew since it was measured is read to its end all the same.
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) text.append(chunk, got);
    if (std::ferror(file.get())) throw ContentError(fmt::format("{}: cannot read the file", name));
    return Parse(text, name);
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
