#pragma once
// Checks a set of templates before any is used, so a fault shows at loading and not when an
// object is made mid-game: nested templates exist and do not include themselves, components
// exist with valid fields, rectangles do not contradict themselves, overrides find their object
// and component in the nested instance and give valid fields, and every reference path leads
// to an object of the same template carrying the referenced component (when its class is
// registered; a RectTransform is carried by an object with a rectangle). Fields marked
// TemplateName name a template of the set, whose root carries the class the field asks for.

#include "engine/content/LoadContext.h"
#include "engine/content/Template.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

namespace engine {

class ReferenceKind;
class TypeRegistry;

class TemplateChecker {
public:
    TemplateChecker(const TemplateSet& templates, const TypeRegistry& registry)
        : _templates(templates), _registry(registry) {}

    // Throws ContentError naming the file and JSON path of the first fault.
    void Check(const Template& checked) const;
    // Whether the node (or the template it nests) carries a component of the class named `type`.
    bool HasComponentNamed(const TemplateNode& node, const std::string& type) const;

private:
    struct Reference {
        const ReferenceKind* kind;
        std::string path;
        std::vector<LoadContext::Step> steps;  // where it is written, named only when it fails
    };

    void CheckNesting(const Template& checked, std::vector<std::string>& chain) const;
    void CheckNestingBelow(const TemplateNode& node, LoadContext& context, std::vector<std::string>& chain) const;
    void CheckNodes(const TemplateNode& node, LoadContext& context) const;
    void CheckOverrides(const TemplateNode& node, LoadContext& context) const;
    void CheckReference(const Template& checked, const Reference& reference) const;

    // The description tree as instantiating it lays it out, nested templates expanded.
    std::string NameOf(const TemplateNode& node, std::string_view fallback) const;
    std::vector<const TemplateNode*> ChildrenOf(const TemplateNode& node) const;
    // The node at a '/'-separated path of names below `from` ("" is `from`), or nullptr.
    const TemplateNode* NodeAt(const TemplateNode& from, std::string_view path) const;
    bool HasComponent(const TemplateNode& node, const ReferenceKind& kind) const;
    // A component of the class or a derived one, on the node or the template it nests.
    bool HasComponentOfType(const TemplateNode& node, std::type_index type) const;
    bool HasRect(const TemplateNode& node) const;

    const TemplateSet& _templates;
    const TypeRegistry& _registry;
    // Templates whose nesting is known sound: everything they nest exists and none reaches
    // itself, so no chain through them can close a loop either. Many templates nest the same
    // few (a gun, a health bar), which were otherwise walked again under each.
    mutable std::unordered_set<const Template*> _soundNesting;
};

}  // namespace engine
