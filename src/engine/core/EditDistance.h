#pragma once
// How many single-character insertions, deletions or substitutions turn one text into another;
// used to suggest the name a mistyped key was meant to be.

#include <cstddef>
#include <string_view>

namespace engine {

std::size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace engine
