#pragma once
// A nested described struct member. The field table is reached lazily so that a struct may
// hold lists of itself (a template node's children) without recursing while tables are built.

#include "engine/reflect/KindInfo.h"

namespace engine {

class TypeInfo;

class ObjectKind : public KindInfo {
public:
    ObjectKind() : KindInfo(FieldKind::Object) {}

    virtual const TypeInfo& Type() const = 0;
};

}  // namespace engine
