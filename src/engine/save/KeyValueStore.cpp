#include "engine/save/KeyValueStore.h"

namespace engine {
namespace {

template <typename T>
T ReadAs(const std::optional<KeyValueStore::Value>& stored, T defaultValue) {
    if (stored && std::holds_alternative<T>(*stored)) {
        return std::get<T>(*stored);
    }
    return defaultValue;
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return ReadAs<int>(Read(key), defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return ReadAs<float>(Read(key), defaultValue);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadAs<std::string>(Read(key), std::string(defaultValue));
}

void KeyValueStore::SetInt(std::string_view key, int value) { Write(key, Value(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

}  // namespace engine
