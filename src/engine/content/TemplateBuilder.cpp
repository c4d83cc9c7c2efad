/*
 * Creates live objects from template descriptions in two phases. Build makes the tree and queues
 * each reference it reads; BindReferences resolves the queue afterwards, since a path may lead to
 * an object made later than the one that holds it. Each nested template goes through Build again
 * with a context and scope of its own, while all share one queue. The templates must stay alive
 * and in place until binding is done, because queued entries point into them.
 */
#include "engine/content/TemplateBuilder.h"

#include "engine/content/ContentError.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/ReferenceKind.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace engine {

GameObject& TemplateBuilder::Build(const Template& built, Transform* parent) {
    LoadContext context(built.source);
    Ref<GameObject> scope;
    // The handler captures `scope` while it is still empty; BuildNode fills it before it reads any
    // field, and each entry takes its own copy.
    context.SetReferenceHandler([&](const ReferenceKind& kind, void* member, const std::string& path) {
        _pending.push_back({&kind, member, path, scope, &built.source, context.Steps()});
    });
    return BuildNode(built.root, context, parent, built.name, scope);
}

GameObject& TemplateBuilder::BuildNode(const TemplateNode& node, LoadContext& context, Transform* parent,
                                       const std::string& fallbackName, Ref<GameObject>& scope) {
    // A nested template is built whole, its components and children included, before anything of
    // this node is applied. The lookup is not tested and the recursion has no guard, so names must
    // exist and nesting must be free of cycles beforehand.
    GameObject& object = node.templateName.empty() ? _scene.CreateGameObject(fallbackName, parent)
                                                   : Build(_templates.find(node.templateName)->second, parent);
    // Only the first node of a template sets this; children find it set. For a nesting node it is
    // the nested root, so paths in its overrides start from this template's root.
    if (!scope) scope.Reset(&object);
    // Values left out keep what the nested template, or a new object, already has.
    if (node.name) object.SetName(*node.name);
    if (node.layer) object.SetLayer(*node.layer);
    if (node.active) object.SetActive(*node.active);
    Transform& transform = object.transform();
    if (node.position) transform.SetLocalPosition(*node.position);
    if (node.rotation) transform.SetLocalRotation(*node.rotation);
    if (node.scale) transform.SetLocalScale(*node.scale);
    // Before the components, as a UI object gets its rectangle first.
    if (node.rect) node.rect->ApplyTo(RectTransform::Of(object));

    for (std::size_t i = 0; i < node.overrides.size(); ++i) {
        LoadContext::Scope overrides(context, "overrides");
        LoadContext::Scope entry(context, i);
        node.overrides[i].Apply(object, _registry, context);
    }

    for (std::size_t i = 0; i < node.components.size(); ++i) {
        LoadContext::Scope components(context, "components");
        LoadContext::Scope component(context, i);
        // The fields are read before the component joins the object. Passing on the owning pointer
        // does not move the component, so member addresses queued meanwhile still hold.
        object.AddComponent(node.components[i].Create(_registry, context));
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        LoadContext::Scope children(context, "children");
        LoadContext::Scope child(context, i);
        BuildNode(node.children[i], context, &transform, TemplateNode::DefaultChildName, scope);
    }
    return object;
}

std::string TemplateBuilder::PendingReference::Location() const {
    return fmt::format("{}: {}", *source, LoadContext::PathOf(steps));
}

void TemplateBuilder::BindReferences() {
    // Taken out first, so a throw midway leaves no old entries for the next call.
    std::vector<PendingReference> pending = std::move(_pending);
    _pending.clear();
    for (const PendingReference& reference : pending) {
        Transform* target = reference.scope ? reference.scope->transform().Find(reference.path) : nullptr;
        if (!target) {
            throw ContentError(fmt::format("{}: no object \"{}\" in this template", reference.Location(), reference.path));
        }
        if (!reference.kind->Bind(reference.member, target->gameObject())) {
            throw ContentError(fmt::format("{}: \"{}\" has no {} component", reference.Location(), reference.path,
                                           reference.kind->TargetName()));
        }
    }
}

}  // namespace engine
