#pragma once
// Marks the root of a template that a shared pool hands out; it has no behaviour.

#include "engine/core/Component.h"
#include "engine/reflect/TypeDescriptor.h"

class PooledObj : public engine::Component {
public:
    static void Describe(engine::TypeDescriptor<PooledObj>&) {}
};
