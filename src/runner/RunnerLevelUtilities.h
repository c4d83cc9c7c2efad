#pragma once
// Creating level content from templates and clearing it out again.

#include "engine/content/TemplateLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <string_view>

class RunnerLevelUtilities {
public:
    // A fresh instance of the named template as a child of `parent` (kept at the template's
    // local pose); null, with the library's logged error, for an unknown name.
    static engine::GameObject* CreateFromTemplate(const engine::TemplateLibrary& library, std::string_view templateName,
                                                  engine::Transform& parent);
    // The same, answering with the new root's T component (null when it has none).
    template <typename T>
    static T* CreateFromTemplate(const engine::TemplateLibrary& library, std::string_view templateName,
                                 engine::Transform& parent) {
        engine::GameObject* created = CreateFromTemplate(library, templateName, parent);
        return created ? created->GetComponent<T>() : nullptr;
    }

    // Destroys every child of `parent` at once, the last child first.
    static void DestroyAllChildren(engine::Transform& parent);
};
