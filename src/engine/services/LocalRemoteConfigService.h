#pragma once
// Remote configuration read from a local JSON file, once, when the service is made: one object
// whose members are the keys. This stands in for the publisher's service on desktop and in
// tests; the file is what a tester edits to try a remote override.
//
// A value serves a lookup when it is a JSON value of the kind asked for or a text that reads
// completely as one, the way remote services hand every value over as text: "IsAllAdsBlocked":
// true and "IsAllAdsBlocked": "true" both work. Integers accept whole-valued numbers inside the
// kind's range; floats accept any finite number inside theirs; the text lookup also accepts a
// bare number (a one-element array). Anything else — a wrong kind, an out-of-range number, null,
// an object — logs a warning naming the key and gives the caller's default. The warning comes
// once per key, however many objects share the setting.
//
// A missing file means there are no remote values (logged at info: most runs have none). A file
// that cannot be read, is no JSON by the content files' rules (see JsonFile) or is not a JSON object
// logs a warning and gives no values either.

#include "engine/services/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace engine {

class LocalRemoteConfigService final : public RemoteConfigService {
public:
    // The usual place of the file, inside the data folder.
    static constexpr const char* DefaultFileName = "remote_config.json";

    explicit LocalRemoteConfigService(std::filesystem::path file);

    // Number of keys read from the file.
    std::size_t Count() const { return _values.size(); }

    bool GetBool(std::string_view key, bool defaultValue) const override;
    int GetInt(std::string_view key, int defaultValue) const override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    double GetDouble(std::string_view key, double defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::vector<std::string> Keys() const override;

private:
    void Load();
    // The value under `key`, or nullptr when the key is absent.
    const nlohmann::json* Find(std::string_view key) const;
    void WarnUnusable(std::string_view key, const nlohmann::json& value, std::string_view kind,
                      std::string_view defaultText) const;

    std::filesystem::path _file;
    nlohmann::json _values = nlohmann::json::object();
    mutable std::set<std::string, std::less<>> _warnedKeys;
};

}  // namespace engine
