#pragma once
// One component of a template node: its registered class name and its authored fields, kept
// as JSON until an instance is made so every instance reads them afresh.
//
//     {"type": "Spinner", "fields": {"speed": 90, "target": "Body/Wheel"}}

#include "engine/reflect/TypeDescriptor.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

class Component;
class LoadContext;
class TypeRegistry;

struct TemplateComponent {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();

    // A new component of the class with the authored fields read into it; `context` stands at
    // this component's place in the file. An unknown or abstract class, one that is no
    // component, or a field fault throws ContentError.
    std::unique_ptr<Component> Create(const TypeRegistry& registry, LoadContext& context) const;

    static void Describe(TypeDescriptor<TemplateComponent>& d) {
        d.Field("type", &TemplateComponent::type).Required();
        d.Field("fields", &TemplateComponent::fields);
    }
};

}  // namespace engine
