#pragma once
// One object of a template: its name, layer, active flag, local pose, UI rectangle, components
// and children. A node naming another template ("template": "Gun") stands for a fresh instance
// of it; its own values then override the instance's root where given, its overrides change
// fields of components inside the instance, and its components and children are added after
// the instance's own. Absent values keep a new object's defaults (layer 0, active, at the
// origin, unrotated, scale 1, no rectangle) or, for a nested template, the template's.

#include "engine/content/TemplateComponent.h"
#include "engine/content/TemplateOverride.h"
#include "engine/content/TemplateRect.h"
#include "engine/reflect/TypeDescriptor.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct TemplateNode {
    // What a plain child object is called when its node gives no name.
    static constexpr const char* DefaultChildName = "GameObject";
    // Positions stay this close to the parent: physics and rendering lose their precision far
    // out, and nothing authored comes near.
    static constexpr double MaxCoordinate = 1e6;

    std::optional<std::string> name;
    std::string templateName;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;  // Euler degrees [x, y, z] or a quaternion [x, y, z, w]
    std::optional<glm::vec3> scale;
    // Gives the object a RectTransform: it is laid out by its canvas.
    std::optional<TemplateRect> rect;
    std::vector<TemplateComponent> components;
    std::vector<TemplateOverride> overrides;  // with a template only
    std::vector<TemplateNode> children;

    static void Describe(TypeDescriptor<TemplateNode>& d) {
        d.Field("name", &TemplateNode::name);
        d.Field("template", &TemplateNode::templateName);
        d.Field("layer", &TemplateNode::layer).Range(0, 31);
        d.Field("active", &TemplateNode::active);
        d.Field("position", &TemplateNode::position).Range(-MaxCoordinate, MaxCoordinate);
        d.Field("rotation", &TemplateNode::rotation);
        d.Field("scale", &TemplateNode::scale);
        d.Field("rect", &TemplateNode::rect);
        d.Field("components", &TemplateNode::components);
        d.Field("overrides", &TemplateNode::overrides);
        d.Field("children", &TemplateNode::children);
    }
};

}  // namespace engine
