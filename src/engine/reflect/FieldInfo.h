#pragma once
// The type-erased view of one described member: a data field, a property with a getter and a
// setter, or a parameterless action. Objects are passed as pointers to the described type.
// The remote-configuration binder reads and writes through Get/Set (and the '_'-joined text of
// number lists); the debug panel lists, reads, clamps and writes; JSON loading reaches data
// fields in place through Address and properties through Edit.

#include "engine/reflect/FieldMarkers.h"
#include "engine/reflect/FieldValue.h"
#include "engine/reflect/KindInfo.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FieldInfo {
public:
    using Access = std::function<void*(void* object)>;
    using Getter = std::function<FieldValue(const void* object)>;
    using Setter = std::function<bool(void* object, const FieldValue& value)>;
    using Invoker = std::function<void(void* object)>;
    // Hands the getter's value, in memory of the field's kind, to `edit`, then gives the edited
    // value to the setter; false when the setter refuses it.
    using Editor = std::function<bool(void* object, const std::function<void(void* value)>& edit)>;

    // A data member, stored in the object.
    static FieldInfo Member(std::string name, const KindInfo& kind, Access access);
    // A value reached only through its getter and setter (JSON loading goes through `editor`).
    static FieldInfo Property(std::string name, const KindInfo& kind, Getter getter, Setter setter, Editor editor);
    // A parameterless operation (a debug panel button).
    static FieldInfo Action(std::string name, Invoker invoke);

    const std::string& Name() const { return _name; }
    FieldKind Kind() const { return _kind->Kind(); }
    const KindInfo& Type() const { return *_kind; }
    const FieldMarkers& Markers() const { return _markers; }
    FieldMarkers& EditMarkers() { return _markers; }

    // Data members only; properties and actions have no address.
    bool IsStored() const { return static_cast<bool>(_access); }
    void* Address(void* object) const { return _access(object); }
    const void* Address(const void* object) const { return _access(const_cast<void*>(object)); }
    bool IsProperty() const { return static_cast<bool>(_editor); }
    // Properties only: see Editor.
    bool Edit(void* object, const std::function<void(void* value)>& edit) const { return _editor(object, edit); }

    // Scalars and enumerations (see FieldValue); monostate for other kinds and for actions.
    FieldValue Get(const void* object) const;
    // False, with nothing written, when the value does not fit (see WriteFieldValue).
    bool Set(void* object, const FieldValue& value) const;
    // The value limited to the field's range, when it is a number and the field has one.
    FieldValue Clamped(const FieldValue& value) const;
    void Invoke(void* object) const;

    // A stored std::vector of int, int64, float or double.
    bool IsNumberList() const;
    // The list as remote text: invariant numbers joined by '_' ("20_30_40"); empty for none.
    std::string NumberListText(const void* object) const;
    // Parses remote text: split at every '_', white space removed from each piece. Empty text
    // gives an empty list. A piece that is no number of the element kind (an empty piece
    // included) leaves the field unchanged, logs a warning and returns false.
    bool SetNumberListText(void* object, std::string_view text) const;

    // The key the remote configuration holds this field under.
    std::string RemoteKey(std::string_view instancePrefix) const;

    // The same field seen from a derived class; `toBase` turns the derived object's address
    // into its base's.
    FieldInfo Rebased(void* (*toBase)(void*)) const;

private:
    FieldInfo(std::string name, const KindInfo& kind) : _name(std::move(name)), _kind(&kind) {}

    std::string _name;
    const KindInfo* _kind;
    FieldMarkers _markers;
    Access _access;
    Getter _getter;
    Setter _setter;
    Editor _editor;
    Invoker _invoke;
};

}  // namespace engine
