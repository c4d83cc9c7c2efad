#pragma once
// One class known to the TypeRegistry: its name, the base it was registered with, and how to
// make one (abstract classes are listed but cannot be made).

#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

class TypeInfo;

class RegisteredType {
public:
    const std::string& Name() const { return _name; }
    std::type_index Type() const { return *_type; }
    std::type_index Base() const { return *_base; }
    // Readable C++ name of the class, for messages.
    std::string TypeName() const;
    bool IsAbstract() const { return !_factory.has_value(); }
    // The class's field table when it is described, else nullptr.
    const TypeInfo* Fields() const { return _fields; }

private:
    friend class TypeRegistry;

    RegisteredType(std::string name, const std::type_info& type, const std::type_info& base, const TypeInfo* fields,
                   std::any factory, void* (*toBase)(void*))
        : _name(std::move(name)), _type(&type), _base(&base), _fields(fields), _factory(std::move(factory)),
          _toBase(toBase) {}

    std::string _name;
    const std::type_info* _type;
    const std::type_info* _base;
    const TypeInfo* _fields;
    std::any _factory;         // std::function<void*(ConstructorArgs...)>, empty when abstract
    void* (*_toBase)(void*);   // this class's address -> the address of its base part
};

}  // namespace engine
