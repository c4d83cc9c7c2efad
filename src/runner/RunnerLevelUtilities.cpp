/*
 * Creates template instances in the scene their parent belongs to, and empties a parent again.
 */
#include "runner/RunnerLevelUtilities.h"

#include "engine/core/Scene.h"

engine::GameObject* RunnerLevelUtilities::CreateFromTemplate(const engine::TemplateLibrary& library,
                                                             std::string_view templateName, engine::Transform& parent) {
    return library.Instantiate(templateName, parent.gameObject().scene(), &parent);
}

// The loop relies on DestroyImmediate taking the child off its parent at once; with a delayed
// removal ChildCount would not fall and the loop would not end.
void RunnerLevelUtilities::DestroyAllChildren(engine::Transform& parent) {
    engine::Scene& scene = parent.gameObject().scene();
    while (parent.ChildCount() > 0) scene.DestroyImmediate(parent.GetChild(parent.ChildCount() - 1)->gameObject());
}
