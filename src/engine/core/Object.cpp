/*
 * Numbers objects from 1 upward and gives each its own lifetime token.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
}

Object::Object() : _instanceId(nextInstanceId++), _lifetime(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace engine
