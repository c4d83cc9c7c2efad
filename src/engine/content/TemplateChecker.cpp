#include "engine/content/TemplateChecker.h"

#include "engine/content/ContentError.h"
#include "engine/reflect/ReferenceKind.h"
#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace engine {

void TemplateChecker::Check(const Template& checked) const {
    std::vector<std::string> chain{checked.name};
    CheckNesting(checked, chain);

    std::vector<Reference> references;
    LoadContext context(checked.source);
    context.SetReferenceHandler([&](const ReferenceKind& kind, void*, const std::string& path) {
        references.push_back({&kind, path, fmt::format("{}: {}", context.Source(), context.Path())});
    });
    CheckComponents(checked.root, context);
    for (const Reference& reference : references) CheckReference(checked, reference);
}

void TemplateChecker::CheckNesting(const Template& checked, std::vector<std::string>& chain) const {
    LoadContext context(checked.source);
    CheckNestingBelow(checked.root, context, chain);
}

void TemplateChecker::CheckNestingBelow(const TemplateNode& node, LoadContext& context,
                                        std::vector<std::string>& chain) const {
    if (!node.templateName.empty()) {
        LoadContext::Scope scope(context, "template");
        const auto nested = _templates.find(node.templateName);
        if (nested == _templates.end()) context.Fail(fmt::format("unknown template \"{}\"", node.templateName));
        const bool cycle = std::find(chain.begin(), chain.end(), node.templateName) != chain.end();
        chain.push_back(node.templateName);
        if (cycle) context.Fail(fmt::format("a template cannot include itself: {}", fmt::join(chain, " -> ")));
        CheckNesting(nested->second, chain);
        chain.pop_back();
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        LoadContext::Scope children(context, "children");
        LoadContext::Scope child(context, i);
        CheckNestingBelow(node.children[i], context, chain);
    }
}

void TemplateChecker::CheckComponents(const TemplateNode& node, LoadContext& context) const {
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        LoadContext::Scope components(context, "components");
        LoadContext::Scope component(context, i);
        // A scratch instance never joins a scene, so none of its hooks run.
        node.components[i].Create(_registry, context);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        LoadContext::Scope children(context, "children");
        LoadContext::Scope child(context, i);
        CheckComponents(node.children[i], context);
    }
}

void TemplateChecker::CheckReference(const Template& checked, const Reference& reference) const {
    const TemplateNode* node = &checked.root;
    std::string_view rest = reference.path;
    while (node && !rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        const std::vector<const TemplateNode*> children = ChildrenOf(*node);
        const auto found = std::find_if(children.begin(), children.end(), [&](const TemplateNode* child) {
            return NameOf(*child, TemplateNode::DefaultChildName) == name;
        });
        node = found == children.end() ? nullptr : *found;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (!node) {
        throw ContentError(fmt::format("{}: no object \"{}\" in this template", reference.location, reference.path));
    }
    if (!HasComponent(*node, *reference.kind)) {
        throw ContentError(fmt::format("{}: \"{}\" has no {} component", reference.location, reference.path,
                                       reference.kind->TargetName()));
    }
}

std::string TemplateChecker::NameOf(const TemplateNode& node, std::string_view fallback) const {
    if (node.name) return *node.name;
    if (node.templateName.empty()) return std::string(fallback);
    const Template& nested = _templates.find(node.templateName)->second;
    return NameOf(nested.root, nested.name);
}

std::vector<const TemplateNode*> TemplateChecker::ChildrenOf(const TemplateNode& node) const {
    std::vector<const TemplateNode*> children;
    if (!node.templateName.empty()) children = ChildrenOf(_templates.find(node.templateName)->second.root);
    for (const TemplateNode& child : node.children) children.push_back(&child);
    return children;
}

bool TemplateChecker::HasComponent(const TemplateNode& node, const ReferenceKind& kind) const {
    if (kind.TargetsGameObject()) return true;
    // A class the registry does not know (an interface, a base nobody registered) cannot be
    // checked here; the binding after instantiation still reports a miss.
    const RegisteredType* target = _registry.Find(kind.TargetType());
    if (!target) return true;
    if (!node.templateName.empty() && HasComponent(_templates.find(node.templateName)->second.root, kind)) return true;
    return std::any_of(node.components.begin(), node.components.end(), [&](const TemplateComponent& component) {
        const RegisteredType* type = _registry.Find(component.type);
        return type && (type == target || _registry.DerivesFrom(*type, target->Type()));
    });
}

}  // namespace engine
