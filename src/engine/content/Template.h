#pragma once
// A loaded template: its name (the file's name without ".json"), the file it came from, and
// the description of its root object.

#include "engine/content/TemplateNode.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

struct Template {
    std::string name;
    std::string source;
    TemplateNode root;
};

using TemplateSet = std::map<std::string, Template, std::less<>>;

}  // namespace engine
