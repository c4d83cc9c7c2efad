#include "engine/content/TemplateComponent.h"

#include "engine/content/JsonReader.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>

namespace engine {

std::unique_ptr<Component> TemplateComponent::Create(const TypeRegistry& registry, LoadContext& context) const {
    const RegisteredType* registered = registry.Find(type);
    {
        LoadContext::Scope scope(context, "type");
        if (!registered) context.Fail(fmt::format("unknown component type \"{}\"", type));
        if (!registry.DerivesFrom(*registered, typeid(Component))) {
            context.Fail(fmt::format("{} is not a component", type));
        }
        if (registered->IsAbstract()) context.Fail(fmt::format("{} is abstract", type));
    }
    std::unique_ptr<Component> component = registry.Create<Component>(type);
    if (!component) context.Fail(fmt::format("{} cannot be made without constructor arguments", type));

    LoadContext::Scope scope(context, "fields");
    if (registered->Fields()) {
        // The field table addresses the class itself, which a Component* need not point at.
        JsonReader(context).ReadObject(*registered->Fields(), dynamic_cast<void*>(component.get()), fields);
    } else if (!fields.is_object() || !fields.empty()) {
        context.Fail(fmt::format("{} has no authored fields", type));
    }
    return component;
}

}  // namespace engine
