#pragma once
// A Ref<GameObject> or Ref<SomeComponent> member. Templates write it as the path of an object
// of the same template and bind it once the instantiated tree exists.

#include "engine/reflect/KindInfo.h"

#include <string>
#include <typeindex>

namespace engine {

class GameObject;
class Object;

class ReferenceKind : public KindInfo {
public:
    ReferenceKind() : KindInfo(FieldKind::Reference) {}

    // GameObject, or the component class the reference points at.
    virtual std::type_index TargetType() const = 0;
    virtual bool TargetsGameObject() const = 0;
    // Readable name of the target class, for messages.
    virtual std::string TargetName() const = 0;

    // Points the reference at `target` (or at its first component of the target class). False,
    // with the reference cleared, when the object has no such component.
    virtual bool Bind(void* member, GameObject& target) const = 0;
    // The object the reference currently points at, or nullptr.
    virtual GameObject* Target(const void* member) const = 0;
    // What the reference points at itself (the component, or the object), or nullptr.
    virtual Object* TargetObject(const void* member) const = 0;
};

}  // namespace engine
