#pragma once
// What a field's declaration says beyond its name and kind.

#include <optional>
#include <string>
#include <typeinfo>

namespace engine {

struct FieldRange {
    double min = 0;
    double max = 0;
};

struct FieldMarkers {
    // Remote configuration never overwrites the field.
    bool notBound = false;
    // Bound even when the object's binding is not automatic (only such fields are bound then).
    bool remoteParameter = false;
    // The remote key is the owning instance's prefix followed by the field name ("Music" +
    // "Volume" for one of several sound entries); the instance passes its prefix when bound.
    bool keyPrefix = false;
    // A JSON object without this key is an error; otherwise a missing key keeps the default.
    bool required = false;
    // For numbers, lists of numbers and the components of vectors: JSON outside it is an error,
    // so is a remote value; the debug panel clamps to it.
    std::optional<FieldRange> range;
    // The debug panel's group title.
    std::string category;
    // For text: the name of a registered, constructible class derived from this base (or
    // empty), checked wherever content is read against a type registry.
    const std::type_info* typeSelectorBase = nullptr;
    // For text and lists of text: each non-empty value names a template, checked once every
    // template is loaded (code instantiates it by that name mid-game, too late to find out);
    // with a root class, the template's root carries a component of it (or of a derived class).
    bool templateName = false;
    const std::type_info* templateRoot = nullptr;
};

}  // namespace engine
