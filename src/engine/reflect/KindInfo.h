#pragma once
// The run-time description of one member type. Scalar kinds need nothing more than their
// FieldKind (the memory is the C++ type of that kind); the compound kinds derive from this
// and add the operations that reach into their storage (ListKind, OptionalKind, ...).

#include "engine/reflect/FieldKind.h"

namespace engine {

class KindInfo {
public:
    explicit KindInfo(FieldKind kind) : _kind(kind) {}
    virtual ~KindInfo() = default;
    KindInfo(const KindInfo&) = delete;
    KindInfo& operator=(const KindInfo&) = delete;

    FieldKind Kind() const { return _kind; }

    // Int, Int64, Float or Double.
    bool IsNumber() const {
        return _kind == FieldKind::Int || _kind == FieldKind::Int64 || _kind == FieldKind::Float ||
               _kind == FieldKind::Double;
    }

    // The compound description; only valid when Kind() says this is one (As<ListKind>() for List).
    template <typename K>
    const K& As() const {
        return static_cast<const K&>(*this);
    }

private:
    FieldKind _kind;
};

}  // namespace engine
