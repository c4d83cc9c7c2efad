#pragma once
// A store that lives only as long as the object: unit tests and runs that must leave no file
// behind use it. Same semantics as the file store.

#include "engine/save/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    std::vector<std::string> Keys() const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    std::optional<Value> Read(std::string_view key) const override;
    void Write(std::string_view key, const Value& value) override;

private:
    // Transparent comparison so lookups by string_view need no temporary string.
    std::map<std::string, Value, std::less<>> _values;
};

}  // namespace engine
