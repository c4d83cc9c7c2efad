#pragma once
// Builds the object tree of one checked template: objects, poses, rectangles and components
// with their authored fields, nested templates as fresh instances of their own with the
// overrides of the nodes that nest them; then binds the references written as paths, each
// against the root of the template that wrote it.

#include "engine/content/LoadContext.h"
#include "engine/content/Template.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class ReferenceKind;
class Scene;
class Transform;
class TypeRegistry;

class TemplateBuilder {
public:
    TemplateBuilder(const TemplateSet& templates, const TypeRegistry& registry, Scene& scene)
        : _templates(templates), _registry(registry), _scene(scene) {}

    // The new tree's root under `parent`. Throws ContentError when a field cannot be read
    // (checked templates never do).
    GameObject& Build(const Template& built, Transform* parent);
    // Call once the whole tree exists. Throws ContentError, naming the file and JSON path, for
    // a path that finds nothing or an object without the referenced component (checked
    // templates only miss through classes the registry does not know).
    void BindReferences();

private:
    struct PendingReference {
        const ReferenceKind* kind;
        void* member;
        std::string path;
        Ref<GameObject> scope;  // root of the template instance that wrote the path
        // Where the path is written, named only when it fails.
        const std::string* source;
        std::vector<LoadContext::Step> steps;
        std::string Location() const;
    };

    GameObject& BuildNode(const TemplateNode& node, LoadContext& context, Transform* parent,
                          const std::string& fallbackName, Ref<GameObject>& scope);

    const TemplateSet& _templates;
    const TypeRegistry& _registry;
    Scene& _scene;
    std::vector<PendingReference> _pending;
};

}  // namespace engine
