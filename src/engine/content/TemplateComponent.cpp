/*
 * Makes components from a class name and JSON fields. Create resolves the class through
 * ComponentType, has the registry construct it, then fills it with ReadFields; the two static
 * steps can also be used alone, on an existing instance or for a class name by itself.
 */
#include "engine/content/TemplateComponent.h"

#include "engine/content/JsonReader.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>

namespace engine {

const RegisteredType& TemplateComponent::ComponentType(const TypeRegistry& registry, const std::string& name,
                                                       LoadContext& context) {
    const RegisteredType* registered = registry.Find(name);
    if (!registered) context.Fail(fmt::format("unknown component type \"{}\"", name));
    if (!registry.DerivesFrom(*registered, typeid(Component))) context.Fail(fmt::format("{} is not a component", name));
    if (registered->IsAbstract()) context.Fail(fmt::format("{} is abstract", name));
    return *registered;
}

void TemplateComponent::ReadFields(const TypeRegistry& registry, const RegisteredType& type, Component& component,
                                   const nlohmann::json& fields, LoadContext& context, bool overlay) {
    // `type` must be the component's actual class, as its field table is applied to the address of
    // the complete object.
    if (type.Fields()) {
        // The field table addresses the class itself, which a Component* need not point at.
        JsonReader(context, overlay, &registry).ReadObject(*type.Fields(), dynamic_cast<void*>(&component), fields);
    } else if (!fields.is_object() || !fields.empty()) {
        context.Fail(fmt::format("{} has no authored fields", type.Name()));
    }
}

std::unique_ptr<Component> TemplateComponent::Create(const TypeRegistry& registry, LoadContext& context) const {
    const RegisteredType* registered = nullptr;
    {
        LoadContext::Scope scope(context, "type");
        registered = &ComponentType(registry, type, context);
    }
    // No scope is open here, so a failure to construct is reported at the component itself, not at
    // its type or fields.
    std::unique_ptr<Component> component = registry.Create<Component>(*registered);
    if (!component) context.Fail(fmt::format("{} cannot be made without constructor arguments", type));

    LoadContext::Scope scope(context, "fields");
    // Not an overlay, as the instance is new. If reading throws, the unique_ptr destroys the
    // half-filled component.
    ReadFields(registry, *registered, *component, fields, context, false);
    return component;
}

}  // namespace engine
