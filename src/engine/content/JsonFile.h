#pragma once
// Reading JSON text. Comments (// and /* */) are allowed, since authored files need notes;
// malformed text fails with "file:line:column: malformed JSON: ..." and a missing file with
// its name. Duplicate keys, numbers beyond a double and deep nesting are refused too (see
// JsonDocumentBuilder).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonFile {
public:
    static nlohmann::json Parse(std::string_view text, const std::string& source);
    // Only a regular file of at most MaxFileSize is read: a FIFO would wait for a writer, a
    // device such as /dev/zero would never end.
    static nlohmann::json Read(const std::filesystem::path& path);
    // The *.json entries of a folder, sorted, whatever they are, so that one which is no file
    // fails in Read rather than being skipped unseen. Throws ContentError when the folder
    // cannot be listed.
    static std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

    static constexpr std::uintmax_t MaxFileSize = 16u << 20;
};

}  // namespace engine
