#pragma once
// One shared pool as content lists it: its key and the template it is filled from.

#include "engine/reflect/TypeDescriptor.h"

#include <string>

struct PooledObjPair {
    std::string Key;
    std::string Template;

    static void Describe(engine::TypeDescriptor<PooledObjPair>& d) {
        d.Field("Key", &PooledObjPair::Key).Required();
        d.Field("Template", &PooledObjPair::Template).TemplateName().Required();
    }
};
