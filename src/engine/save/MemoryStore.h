#pragma once
// A store that lives only as long as the object: unit tests and runs that must leave no file
// behind use it. Same semantics as the file store.

#include "engine/save/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    std::vector<std::string> Keys() const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Values a getter could not read, with the reason, as the file store keeps them.
    struct KeptValue {
        std::string key;
        Value value;
        std::string reason;
    };
    const std::vector<KeptValue>& KeptAside() const { return _keptAside; }

protected:
    std::optional<Value> Read(std::string_view key) const override;
    void Write(std::string_view key, const Value& value) override;
    void KeepAside(std::string_view key, std::string_view reason) override;

private:
    // Transparent comparison so lookups by string_view need no temporary string.
    std::map<std::string, Value, std::less<>> _values;
    std::vector<KeptValue> _keptAside;
};

}  // namespace engine
