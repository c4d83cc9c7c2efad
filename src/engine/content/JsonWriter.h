#pragma once
// Writes described members back as JSON that JsonReader reads to the same values: floats by
// their shortest text (0.1f stays 0.1), enumerations by name, colours and quaternions as arrays
// of 4 numbers (r, g, b, a and x, y, z, w), properties as their getter gives them. A reference
// is written as its target's path below the reference root, or null when there is no root or
// the target lies outside it.

#include "engine/reflect/KindInfo.h"
#include "engine/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>

namespace engine {

class Transform;

class JsonWriter {
public:
    explicit JsonWriter(const Transform* referenceRoot = nullptr) : _referenceRoot(referenceRoot) {}

    nlohmann::json Write(const KindInfo& kind, const void* memory) const;
    nlohmann::json WriteObject(const TypeInfo& type, const void* object) const;

private:
    nlohmann::json WriteReference(const KindInfo& kind, const void* memory) const;

    const Transform* _referenceRoot;
};

}  // namespace engine
