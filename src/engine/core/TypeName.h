#pragma once
// Readable names of C++ types ("MeshRenderer", not a mangled symbol), for objects created on
// demand and for log lines.

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledName(const std::type_info& type);

// The name without namespaces or template arguments' namespaces: engine::Foo -> "Foo".
std::string SimpleName(const std::type_info& type);

template <typename T>
std::string SimpleTypeName() {
    return SimpleName(typeid(T));
}

}  // namespace engine
