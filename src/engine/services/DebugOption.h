#pragma once
// One entry of the debug options panel: a described member of a registered options object.
// Actions are buttons; bool, int, 64-bit int, float, double, text and enumeration members are
// editable values (an enumeration as a choice of its names). The category and the number range
// come from the member's markers; a member without a category is listed under its object's
// name. The entry reads the object on every Get, so it always shows the game's current value.

#include "engine/reflect/FieldInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DebugOption {
public:
    DebugOption(std::string category, const FieldInfo& field, void* object)
        : _category(std::move(category)), _field(&field), _object(object) {}

    // Whether the panel can show a member of this kind.
    static bool Supports(FieldKind kind);

    const std::string& Category() const { return _category; }
    const std::string& Name() const { return _field->Name(); }
    FieldKind Kind() const { return _field->Kind(); }
    bool IsButton() const { return Kind() == FieldKind::Action; }
    const std::optional<FieldRange>& Range() const { return _field->Markers().range; }
    // An enumeration's names in registration order; empty for other kinds.
    std::vector<std::string> Choices() const;
    // The object the entry belongs to.
    const void* Object() const { return _object; }

    // The current value (an enumeration's as its name); monostate for a button.
    FieldValue Get() const;
    // The current value as text: "true", "12", "0.5", the text itself, the choice's name.
    std::string ValueText() const;

    // Reads `text` as a value of this entry's kind (numbers in invariant form, "true"/"false",
    // a choice by name); nothing when it is not one or the entry is a button.
    std::optional<FieldValue> Parse(std::string_view text) const;

private:
    friend class DebugOptionsService;
    // Clamps to the range and writes; false when the value does not fit the kind.
    bool Write(const FieldValue& value) const { return _field->Set(_object, _field->Clamped(value)); }
    void Invoke() const { _field->Invoke(_object); }

    std::string _category;
    const FieldInfo* _field;
    void* _object;
};

}  // namespace engine
