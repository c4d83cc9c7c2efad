#pragma once
// The game's templates ("prefabs"): every *.json of the content folders (content/templates,
// content/levels), each named after its file, loaded and checked at start-up; instantiating one
// builds a fresh tree of objects.
//
//     {
//       "name": "Gunner", "layer": 3, "position": [0, 0, 5],
//       "components": [{"type": "Shooter", "fields": {"muzzle": "Body/Gun"}}],
//       "children": [{"name": "Body", "children": [{"template": "Gun", "name": "Gun"}]}]
//     }
//
// A component field holding a Ref<...> (or a list of them) is written as the path of an object
// of the same template, relative to its root ("" is the root itself), and bound once the tree
// is built to the object or to its first component of the referenced class. UI objects carry
// a "rect" (see TemplateRect); a node nesting a template may change fields inside the instance
// with "overrides" (see TemplateOverride). The tree is built detached and switched on only when
// complete, so every Awake already sees its authored fields and bound references.

#include "engine/content/Template.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class Transform;
class TypeRegistry;

class TemplateLibrary {
public:
    explicit TemplateLibrary(const TypeRegistry& registry) : _registry(registry) {}

    // Loads and checks every *.json of the folder, replacing what was loaded before. Throws
    // ContentError on the first fault, keeping the earlier templates.
    void LoadFolder(const std::filesystem::path& folder);
    // The same over several folders at once, so templates of one folder may nest templates of
    // another. A name found in two folders is an error naming both files.
    void LoadFolders(const std::vector<std::filesystem::path>& folders);
    // The templates of the folders, read strictly but not yet checked against each other.
    static TemplateSet ReadFolders(const std::vector<std::filesystem::path>& folders);

    bool Contains(std::string_view name) const { return _templates.find(name) != _templates.end(); }
    std::vector<std::string> Names() const;
    // Whether the root of the named template carries a component of the class named `type`.
    bool RootCarries(std::string_view name, const std::string& type) const;

    // Called with the new tree's root once it is built and bound, before any of its hooks run.
    using Prepare = std::function<void(GameObject& root)>;

    // The new tree's root, a child of `parent` (a root object without one); nullptr with a
    // logged error naming the file and JSON path for an unknown name or a reference that
    // cannot be bound (nothing of the tree is left then).
    GameObject* Instantiate(std::string_view name, Scene& scene, Transform* parent = nullptr,
                            const Prepare& prepare = {}) const;

private:
    const TypeRegistry& _registry;
    TemplateSet _templates;
};

}  // namespace engine
