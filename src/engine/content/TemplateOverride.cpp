/*
 * Writes an override's fields into a component that already exists in a nested instance. The
 * object is found by path, then the component by class, then its fields are read, each step under
 * its own context scope so that an error names the key at fault.
 */
#include "engine/content/TemplateOverride.h"

#include "engine/content/LoadContext.h"
#include "engine/content/TemplateComponent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>

#include <typeindex>

namespace engine {

void TemplateOverride::Apply(GameObject& instanceRoot, const TypeRegistry& registry, LoadContext& context) const {
    Transform* target = instanceRoot.transform().Find(object);
    if (!target) {
        LoadContext::Scope scope(context, "object");
        // Fail throws, so target is not null below; the same holds for component after its search.
        context.Fail(fmt::format("no object \"{}\" in the nested template", object));
    }
    const RegisteredType* registered = nullptr;
    Component* component = nullptr;
    {
        LoadContext::Scope scope(context, "type");
        registered = &TemplateComponent::ComponentType(registry, type, context);
        for (const auto& candidate : target->gameObject().components()) {
            const Component& held = *candidate;
            // Compares the registry entry of the component's runtime class, so one of a derived
            // class does not match its base's name.
            if (registry.Find(std::type_index(typeid(held))) == registered) {
                component = candidate.get();
                break;
            }
        }
        if (!component) context.Fail(fmt::format("\"{}\" has no {} component", object, type));
    }
    LoadContext::Scope scope(context, "fields");
    TemplateComponent::ReadFields(registry, *registered, *component, fields, context, true);
}

}  // namespace engine
