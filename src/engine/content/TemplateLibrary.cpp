/*
 * Reads JSON files into a set of named templates and builds object trees from them. Loading fills
 * a local set, checks it as a whole and only then replaces the stored set that instantiation looks
 * names up in. Each tree grows under a temporary inactive holder: it is built, its references are
 * bound, the caller's preparation runs, and the root then moves to its real parent.
 */
#include "engine/content/TemplateLibrary.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonLoading.h"
#include "engine/content/TemplateBuilder.h"
#include "engine/content/TemplateChecker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <fmt/format.h>


namespace engine {

void TemplateLibrary::LoadFolder(const std::filesystem::path& folder) { LoadFolders({folder}); }

void TemplateLibrary::LoadFolders(const std::vector<std::filesystem::path>& folders) {
    TemplateSet loaded = ReadFolders(folders);
    const TemplateChecker checker(loaded, _registry);
    // Checking waits until every folder is read, because a template may nest one from a later
    // folder. A throw here leaves _templates untouched, since the move comes last.
    for (const auto& [name, checked] : loaded) checker.Check(checked);
    _templates = std::move(loaded);
}

TemplateSet TemplateLibrary::ReadFolders(const std::vector<std::filesystem::path>& folders) {
    TemplateSet loaded;
    for (const auto& folder : folders) {
        for (const auto& file : JsonFile::ListFolder(folder)) {
            // The name is the file name without its extension, so a Gun.json in each of two
            // folders yields "Gun" twice and the second one read throws.
            Template loadedTemplate{file.stem().string(), file.generic_string(), LoadJsonFile<TemplateNode>(file)};
            if (const auto clash = loaded.find(loadedTemplate.name); clash != loaded.end()) {
                throw ContentError(fmt::format("{}: a template named \"{}\" is already loaded from {}",
                                               loadedTemplate.source, loadedTemplate.name, clash->second.source));
            }
            loaded.emplace(loadedTemplate.name, std::move(loadedTemplate));
        }
    }
    return loaded;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, t] : _templates) names.push_back(name);
    return names;
}

bool TemplateLibrary::RootCarries(std::string_view name, const std::string& type) const {
    const auto found = _templates.find(name);
    return found != _templates.end() && TemplateChecker(_templates, _registry).HasComponentNamed(found->second.root, type);
}

GameObject* TemplateLibrary::Instantiate(std::string_view name, Scene& scene, Transform* parent,
                                         const Prepare& prepare) const {
    const auto found = _templates.find(name);
    if (found == _templates.end()) {
        Log::Error("no template named \"{}\"", name);
        return nullptr;
    }
    // Built under an inactive holder: no hook runs before the tree is complete and bound.
    GameObject& holder = scene.CreateGameObject("Instantiating " + found->first);
    holder.SetActive(false);
    GameObject* root = nullptr;
    try {
        TemplateBuilder builder(_templates, _registry, scene);
        root = &builder.Build(found->second, &holder.transform());
        builder.BindReferences();
        // Still inside the try, so a ContentError thrown by prepare also discards the tree along
        // with the holder.
        if (prepare) prepare(*root);
    } catch (const ContentError& error) {
        Log::Error("{}", error.what());
        scene.DestroyImmediate(holder);
        return nullptr;
    }
    // The root must leave the holder before the holder is destroyed, or it would go with it.
    root->transform().SetParent(parent, false);
    scene.DestroyImmediate(holder);
    return root;
}

}  // namespace engine
