/*
 * Walks template descriptions as instantiation would, without making any scene objects, and throws
 * at the first fault. Check settles nesting first, because the later walks look nested templates
 * up untested and recurse without a guard. It then tries out every component and override on
 * scratch instances, which also collects the references they contain, and finally follows each
 * reference path. The lookup helpers see a nested template and the node that nests it as one
 * object.
 */
#include "engine/content/TemplateChecker.h"

#include "engine/content/ContentError.h"
#include "engine/content/TemplateComponent.h"
#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/reflect/ReferenceKind.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <memory>

namespace engine {

void TemplateChecker::Check(const Template& checked) const {
    // Starting with its own name catches direct inclusion too, reported as "A -> A".
    std::vector<std::string> chain{checked.name};
    CheckNesting(checked, chain);

    std::vector<Reference> references;
    LoadContext context(checked.source);
    // The member is ignored: it belongs to a scratch instance that is gone by the time the
    // references are checked.
    context.SetReferenceHandler([&](const ReferenceKind& kind, void*, const std::string& path) {
        references.push_back({&kind, path, context.Steps()});
    });
    context.SetTemplateNameHandler([&](const std::string& name, const std::type_info* root) {
        const auto named = _templates.find(name);
        if (named == _templates.end()) context.Fail(fmt::format("unknown template \"{}\"", name));
        // A null `root` asks for no class, so the name merely has to exist.
        if (root && !HasComponentOfType(named->second.root, *root)) {
            context.Fail(fmt::format("the root of \"{}\" has no {} component", name, SimpleName(*root)));
        }
    });
    CheckNodes(checked.root, context);
    for (const Reference& reference : references) CheckReference(checked, reference);
}

void TemplateChecker::CheckNesting(const Template& checked, std::vector<std::string>& chain) const {
    // Keyed by address, so a template must not move or change its nesting between checks.
    if (_soundNesting.count(&checked)) return;
    LoadContext context(checked.source);
    CheckNestingBelow(checked.root, context, chain);
    // Reached only when nothing below threw, so a template with a fault is never remembered as
    // sound.
    _soundNesting.insert(&checked);
}

void TemplateChecker::CheckNestingBelow(const TemplateNode& node, LoadContext& context,
                                        std::vector<std::string>& chain) const {
    if (!node.templateName.empty()) {
        LoadContext::Scope scope(context, "template");
        const auto nested = _templates.find(node.templateName);
        if (nested == _templates.end()) context.Fail(fmt::format("unknown template \"{}\"", node.templateName));
        // Looked up before the name is added, or it would find itself. It is added before failing
        // so the message shows the closed loop: A nesting B nesting A reads "A -> B -> A".
        const bool cycle = std::find(chain.begin(), chain.end(), node.templateName) != chain.end();
        chain.push_back(node.templateName);
        if (cycle) context.Fail(fmt::format("a template cannot include itself: {}", fmt::join(chain, " -> ")));
        // The nested template gets its own context, so a fault inside it names its own file and
        // path.
        CheckNesting(nested->second, chain);
        // Removed again so that siblings may nest the same template; only a repeat along one
        // branch is a cycle.
        chain.pop_back();
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        LoadContext::Scope children(context, "children");
        LoadContext::Scope child(context, i);
        CheckNestingBelow(node.children[i], context, chain);
    }
}

// Stays within this template's own nodes. What a nested template contains is not tried out here
// and needs a Check of its own.
void TemplateChecker::CheckNodes(const TemplateNode& node, LoadContext& context) const {
    if (node.rect) {
        LoadContext::Scope scope(context, "rect");
        node.rect->Check(context);
    }
    CheckOverrides(node, context);
    for (std::size_t i = 0; i < node.components.size(); ++i) {
        LoadContext::Scope components(context, "components");
        LoadContext::Scope component(context, i);
        // A scratch instance never joins a scene, so none of its hooks run.
        node.components[i].Create(_registry, context);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        LoadContext::Scope children(context, "children");
        LoadContext::Scope child(context, i);
        CheckNodes(node.children[i], context);
    }
}

void TemplateChecker::CheckOverrides(const TemplateNode& node, LoadContext& context) const {
    if (node.overrides.empty()) return;
    LoadContext::Scope overrides(context, "overrides");
    // Besides reporting the fault, this keeps an empty name from reaching the untested lookup
    // below.
    if (node.templateName.empty()) context.Fail("overrides change a nested template's instance; this node names none");
    // Only the instance itself: the node's own components and children come after the overrides.
    const TemplateNode& instance = _templates.find(node.templateName)->second.root;
    for (std::size_t i = 0; i < node.overrides.size(); ++i) {
        LoadContext::Scope entry(context, i);
        const TemplateOverride& change = node.overrides[i];
        const TemplateNode* target = NodeAt(instance, change.object);
        if (!target) {
            LoadContext::Scope scope(context, "object");
            context.Fail(fmt::format("no object \"{}\" in the nested template", change.object));
        }
        const RegisteredType* type = nullptr;
        {
            // The inner block closes this scope before "fields" opens, so faults read
            // "/overrides/0/type" or "/overrides/0/fields" and not one inside the other.
            LoadContext::Scope scope(context, "type");
            type = &TemplateComponent::ComponentType(_registry, change.type, context);
            if (!HasComponentNamed(*target, change.type)) {
                context.Fail(fmt::format("\"{}\" has no {} component", change.object, change.type));
            }
        }
        LoadContext::Scope fields(context, "fields");
        // The fields are read into a throwaway instance of the class, as an overlay because an
        // override gives only what it changes.
        std::unique_ptr<Component> scratch = _registry.Create<Component>(*type);
        if (!scratch) context.Fail(fmt::format("{} cannot be made without constructor arguments", change.type));
        TemplateComponent::ReadFields(_registry, *type, *scratch, change.fields, context, true);
    }
}

void TemplateChecker::CheckReference(const Template& checked, const Reference& reference) const {
    // A lambda, so the path is spelled out only when a check fails.
    const auto location = [&] { return fmt::format("{}: {}", checked.source, LoadContext::PathOf(reference.steps)); };
    const TemplateNode* node = NodeAt(checked.root, reference.path);
    if (!node) {
        throw ContentError(fmt::format("{}: no object \"{}\" in this template", location(), reference.path));
    }
    if (!HasComponent(*node, *reference.kind)) {
        throw ContentError(fmt::format("{}: \"{}\" has no {} component", location(), reference.path,
                                       reference.kind->TargetName()));
    }
}

// Takes one name off the path per round: "Body/Wheel" looks for "Body", then "Wheel", then stops
// as nothing is left. Among children of the same name the first wins. The result points into the
// template set, so it outlives the temporary child lists.
const TemplateNode* TemplateChecker::NodeAt(const TemplateNode& from, std::string_view path) const {
    const TemplateNode* node = &from;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const std::vector<const TemplateNode*> children = ChildrenOf(*node);
        const auto found = std::find_if(children.begin(), children.end(), [&](const TemplateNode* child) {
            return NameOf(*child, TemplateNode::DefaultChildName) == name;
        });
        node = found == children.end() ? nullptr : *found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

// Follows the naming of the built object: the node's own name, else that of the nested root, else
// the nested template's. A node nesting "Gun", whose root is unnamed, is called "Gun". The
// fallback serves only a node that nests nothing.
std::string TemplateChecker::NameOf(const TemplateNode& node, std::string_view fallback) const {
    if (node.name) return *node.name;
    if (node.templateName.empty()) return std::string(fallback);
    const Template& nested = _templates.find(node.templateName)->second;
    return NameOf(nested.root, nested.name);
}

std::vector<const TemplateNode*> TemplateChecker::ChildrenOf(const TemplateNode& node) const {
    std::vector<const TemplateNode*> children;
    // Nested children come first, as building finishes the nested template before adding this
    // node's own; the order decides which of two equal names NodeAt finds.
    if (!node.templateName.empty()) children = ChildrenOf(_templates.find(node.templateName)->second.root);
    for (const TemplateNode& child : node.children) children.push_back(&child);
    return children;
}

bool TemplateChecker::HasComponent(const TemplateNode& node, const ReferenceKind& kind) const {
    if (kind.TargetsGameObject()) return true;
    // A rectangle is written as the node's `rect`, not among its components, so the component
    // search would miss it.
    if (kind.TargetType() == typeid(RectTransform)) return HasRect(node);
    return HasComponentOfType(node, kind.TargetType());
}

bool TemplateChecker::HasComponentOfType(const TemplateNode& node, std::type_index type) const {
    // A class the registry does not know (an interface, a base nobody registered) cannot be
    // checked here; the binding after instantiation still reports a miss.
    const RegisteredType* target = _registry.Find(type);
    if (!target) return true;
    // Asks only the root of the nested template, since that root becomes this very object; its
    // children do not count.
    if (!node.templateName.empty() && HasComponentOfType(_templates.find(node.templateName)->second.root, type)) {
        return true;
    }
    return std::any_of(node.components.begin(), node.components.end(), [&](const TemplateComponent& component) {
        const RegisteredType* carried = _registry.Find(component.type);
        // A component whose class name is not registered counts as no match here.
        return carried && (carried == target || _registry.DerivesFrom(*carried, target->Type()));
    });
}

// Compares names exactly, so a component of a derived class does not count, unlike in
// HasComponentOfType.
bool TemplateChecker::HasComponentNamed(const TemplateNode& node, const std::string& type) const {
    if (!node.templateName.empty() && HasComponentNamed(_templates.find(node.templateName)->second.root, type)) {
        return true;
    }
    return std::any_of(node.components.begin(), node.components.end(),
                       [&](const TemplateComponent& component) { return component.type == type; });
}

bool TemplateChecker::HasRect(const TemplateNode& node) const {
    if (node.rect) return true;
    return !node.templateName.empty() && HasRect(_templates.find(node.templateName)->second.root);
}

}  // namespace engine
