/*
 * Makes C++ type names readable through the ABI's demangler, falling back on the raw name if that
 * fails, and can cut off the leading namespaces.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleName(const std::type_info& type) {
    std::string full = DemangledName(type);
    const auto templateStart = full.find('<');
    const auto searchEnd = templateStart == std::string::npos ? full.size() : templateStart;
    // The search ends at the first '<', so a "::" inside template arguments is not taken for the
    // last namespace separator.
    const auto lastColon = full.rfind("::", searchEnd);
    return lastColon == std::string::npos ? full : full.substr(lastColon + 2);
}

}  // namespace engine
