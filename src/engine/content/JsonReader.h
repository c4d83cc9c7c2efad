#pragma once
// Strict reading of JSON into described members: an unknown key, a value of the wrong type or
// out of a field's range, or a missing required value fails with the file and JSON path.
// Keys absent from the JSON leave their members as they were (the defaults, for a fresh object);
// null never satisfies a required value. Properties are loaded through their setter, which may
// refuse a value. On failure the target may be partly written; load into a fresh object. Given a
// type registry, text fields marked TypeSelector must name a class of it that fits; fields
// marked TemplateName go to the context's template name check.

#include "engine/content/LoadContext.h"
#include "engine/reflect/FieldMarkers.h"
#include "engine/reflect/KindInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <string>
#include <typeinfo>

namespace engine {

class TypeRegistry;

class JsonReader {
public:
    // An overlay reader writes only what the JSON gives over values already in place, so the
    // object it reads may leave required keys out (a nested template's instance changed in a
    // few fields); objects inside it are read whole.
    explicit JsonReader(LoadContext& context, bool overlay = false, const TypeRegistry* types = nullptr)
        : _context(context), _overlay(overlay), _types(types) {}

    // Data members and properties; actions hold no value.
    static bool IsLoaded(const FieldInfo& field);

    // `memory` holds a member of `kind`; `range` limits numbers (and the numbers inside lists
    // and optionals) when given.
    void Read(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range = nullptr);
    // The same from a document the caller gives up: JSON-valued members (a template's component
    // fields) take their value out of it instead of copying it.
    void Take(const KindInfo& kind, void* memory, nlohmann::json&& json);
    void ReadObject(const TypeInfo& type, void* object, const nlohmann::json& json);

private:
    template <typename T>
    void ReadWhole(void* memory, const nlohmann::json& json, const FieldRange* range);
    template <typename T>
    void ReadReal(void* memory, const nlohmann::json& json, const FieldRange* range);
    void CheckRange(double value, const FieldRange* range);
    void ReadEnum(const KindInfo& kind, void* memory, const nlohmann::json& json);
    // Exactly `count` numbers, each inside `range` when given.
    void ReadFloats(float* out, int count, const nlohmann::json& json, const FieldRange* range = nullptr);
    void ReadQuat(void* memory, const nlohmann::json& json);
    void ReadColor(void* memory, const nlohmann::json& json);
    void ReadList(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range);
    void ReadOptional(const KindInfo& kind, void* memory, const nlohmann::json& json, const FieldRange* range);
    void ReadReference(const KindInfo& kind, void* memory, const nlohmann::json& json);
    void CheckTypeName(const std::type_info& base, const std::string& name);
    // The text, or the texts of a list, of a field marked TemplateName.
    void CheckTemplateNames(const KindInfo& kind, const void* memory, const std::type_info* root);

    LoadContext& _context;
    bool _overlay;
    const TypeRegistry* _types;
    bool _taking = false;
};

}  // namespace engine
