#pragma once
// A value that knows its own save key. An extension point of the save manager that nothing in
// the game implements yet.

#include <string>

template <typename T>
class ISaveable {
public:
    virtual ~ISaveable() = default;
    virtual const std::string& SaveKey() const = 0;
    virtual void SetSaveKey(std::string key) = 0;
    virtual T Read() const = 0;
    virtual void Write(const T& value) = 0;
};
