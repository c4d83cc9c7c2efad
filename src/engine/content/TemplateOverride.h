#pragma once
// New values for some fields of one component inside a nested template's instance, written by
// the node that nests it, so one authored button serves every caption:
//
//     {"template": "TextButton", "name": "StartButton",
//      "overrides": [{"object": "Label", "type": "Text", "fields": {"text": "PLAY"}}]}
//
// `object` is the path below the instance's root (absent or "": the root itself); `type` names
// the component's exact class, and the first component of that class on the object takes the
// fields over its own. References in the fields are paths of the nesting template, so an
// instance can be wired to objects around it.

#include "engine/reflect/TypeDescriptor.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Component;
class GameObject;
class LoadContext;
class TypeRegistry;

struct TemplateOverride {
    std::string object;
    std::string type;
    nlohmann::json fields = nlohmann::json::object();

    // Writes the fields into the instance below `instanceRoot`; `context` stands at this
    // override. A missing object or component, or a field fault, throws ContentError.
    void Apply(GameObject& instanceRoot, const TypeRegistry& registry, LoadContext& context) const;

    static void Describe(TypeDescriptor<TemplateOverride>& d) {
        d.Field("object", &TemplateOverride::object);
        d.Field("type", &TemplateOverride::type).Required();
        d.Field("fields", &TemplateOverride::fields);
    }
};

}  // namespace engine
