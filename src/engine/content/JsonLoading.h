#pragma once
// Loading described types from JSON and writing them back:
//
//     auto settings = engine::LoadJsonFile<WindowSettings>("content/configs/window.json");
//
// Loading throws ContentError with the file and JSON path (see JsonReader); it is for start-up
// and content validation, never for play.

#include "engine/content/JsonFile.h"
#include "engine/content/JsonReader.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/LoadContext.h"
#include "engine/reflect/KindOf.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

template <typename T>
void LoadFromJson(T& target, const nlohmann::json& json, LoadContext& context) {
    JsonReader(context).Read(KindOf<T>(), &target, json);
}

// `source` names the JSON in messages (a file name, "remote", ...).
template <typename T>
void LoadFromJson(T& target, const nlohmann::json& json, std::string source) {
    LoadContext context(std::move(source));
    LoadFromJson(target, json, context);
}

// From a document given up to the target: what it holds as JSON is moved, not copied.
template <typename T>
void LoadFromJson(T& target, nlohmann::json&& json, std::string source) {
    LoadContext context(std::move(source));
    JsonReader(context).Take(KindOf<T>(), &target, std::move(json));
}

template <typename T>
T LoadJsonFile(const std::filesystem::path& path) {
    T target{};
    LoadFromJson(target, JsonFile::Read(path), path.generic_string());
    return target;
}

template <typename T>
nlohmann::json SaveToJson(const T& source) {
    return JsonWriter().Write(KindOf<T>(), &source);
}

}  // namespace engine
