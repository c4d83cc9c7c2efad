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
class RegisteredType;
class TypeRegistry;

struct TemplateComponent {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();

    // A new component of the class with the authored fields read into it; `context` stands at
    // this component's place in the file. An unknown or abstract class, one that is no
    // component, a field fault, or a type-selecting text (TypeSelector<Base>) that names no
    // class the registry can make for its base throws ContentError.
    std::unique_ptr<Component> Create(const TypeRegistry& registry, LoadContext& context) const;

    // The registered component class `name`; `context` stands where the name is written.
    // Throws ContentError for an unknown or abstract class or one that is no component.
    static const RegisteredType& ComponentType(const TypeRegistry& registry, const std::string& name,
                                               LoadContext& context);
    // Reads `fields` into `component`, of class `type`; an overlay changes only what is given.
    // Class names of TypeSelector fields are checked against `registry`. `context` stands at
    // the fields.
    static void ReadFields(const TypeRegistry& registry, const RegisteredType& type, Component& component,
                           const nlohmann::json& fields, LoadContext& context, bool overlay);

    static void Describe(TypeDescriptor<TemplateComponent>& d) {
        d.Field("type", &TemplateComponent::type).Required();
        d.Field("fields", &TemplateComponent::fields);
    }
};

}  // namespace engine
