#pragma once
// The publisher's remote configuration as the game sees it: values fetched once at start-up,
// read by key through six typed lookups. Every lookup takes the caller's default and returns it
// when the key is absent or its value is not usable as the kind asked for (which the
// implementation reports), so binding a configuration object never fails.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual double GetDouble(std::string_view key, double defaultValue) const = 0;
    // Also the lookup for arrays, which travel as text ("20_30_40").
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // Every key the service holds, so a binder can tell which ones no setting asked for (a
    // misspelt key in a tester's file); a service that cannot list its keys gives none.
    virtual std::vector<std::string> Keys() const { return {}; }
};

}  // namespace engine
